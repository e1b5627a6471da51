#pragma once
// Generation-checked references. Every object and component is Trackable: it owns a slot in one
// table, and a Handle remembers the slot and its generation. When the target is destroyed the
// slot's generation moves on, so every Handle to it reads as none from then on, and a recycled slot
// never aliases an old Handle.

#include <cstdint>
#include <type_traits>

namespace engine {

class Trackable {
 public:
  Trackable();
  Trackable(const Trackable&);  // a copy is a new thing with a slot of its own
  Trackable& operator=(const Trackable&) { return *this; }
  virtual ~Trackable();

  uint32_t SlotIndex() const { return slot_; }
  uint32_t SlotGeneration() const { return generation_; }
  // Counts up with every object and component made, and is never reused: orders things by when
  // they were made, the same in every run, where an address would not be.
  uint64_t CreationId() const { return creationId_; }

  // Resolves a slot to its live target, or nullptr once that target is gone.
  static Trackable* Resolve(uint32_t slot, uint32_t generation);

 private:
  uint32_t slot_;
  uint32_t generation_;
  uint64_t creationId_;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) {  // NOLINT: handles stand in for pointers
    if (target) {
      const Trackable* t = target;
      slot_ = t->SlotIndex();
      generation_ = t->SlotGeneration();
    }
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& other) : Handle(other.Get()) {}

  T* Get() const {
    if (generation_ == 0) return nullptr;
    return static_cast<T*>(Trackable::Resolve(slot_, generation_));
  }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Handle& o) const {
    return slot_ == o.slot_ && generation_ == o.generation_;
  }
  bool operator==(const T* p) const { return Get() == p; }
  void Reset() { *this = Handle(); }

 private:
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;  // 0 is never handed out, so a default Handle is none
};

}  // namespace engine
