#pragma once
// Multicast events and single-slot callbacks.
//
// Event<Args...> calls its listeners in the order they were added. Add returns an id to Remove
// with. A listener may add or remove listeners (itself included) while the event runs: removed
// ones are skipped at once, added ones are called from the next Invoke on.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;
  using Id = uint32_t;

  Id Add(Listener listener) {
    const Id id = ++lastId_;
    listeners_.push_back({id, std::move(listener)});
    return id;
  }
  void Remove(Id id) {
    for (auto& l : listeners_)
      if (l.id == id && l.fn) {
        l.fn = nullptr;
        ++removed_;
        break;
      }
    Compact();
  }
  void Clear() {
    for (auto& l : listeners_) l.fn = nullptr;
    removed_ = listeners_.size();
    Compact();
  }
  size_t Count() const { return listeners_.size() - removed_; }

  void Invoke(Args... args) {
    ++depth_;
    const size_t count = listeners_.size();
    for (size_t i = 0; i < count; ++i) {
      if (!listeners_[i].fn) continue;
      // Called through a copy: the listener may add to the list and move its storage.
      Listener fn = listeners_[i].fn;
      fn(args...);
    }
    --depth_;
    Compact();
  }

 private:
  struct Entry {
    Id id;
    Listener fn;
  };
  void Compact() {
    if (depth_ > 0 || removed_ == 0) return;
    std::erase_if(listeners_, [](const Entry& e) { return !e.fn; });
    removed_ = 0;
  }
  std::vector<Entry> listeners_;
  Id lastId_ = 0;
  size_t removed_ = 0;
  int depth_ = 0;
};

// One listener at most; calling an empty slot does nothing.
template <class... Args>
class Callback {
 public:
  Callback() = default;
  template <class Fn>
  Callback(Fn fn) : fn_(std::move(fn)) {}  // NOLINT: a slot is filled by assignment
  explicit operator bool() const { return bool(fn_); }
  void operator()(Args... args) const {
    if (fn_) fn_(args...);
  }

 private:
  std::function<void(Args...)> fn_;
};

}  // namespace engine
