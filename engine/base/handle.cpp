/*
 * Keeps the table that turns a slot and generation into a live object. The constructor takes the
 * most recently freed slot or appends one, the destructor clears it and raises its generation, and
 * Resolve answers only when the generations match.
 */
#include "engine/base/handle.h"

#include <vector>

namespace engine {
namespace {
struct Slot {
  Trackable* target = nullptr;
  uint32_t generation = 1;
};
struct SlotTable {
  std::vector<Slot> slots;
  std::vector<uint32_t> free;
};
// Main-thread only, like the scene it serves.
SlotTable& Table() {
  static SlotTable table;
  return table;
}
}  // namespace

Trackable::Trackable() {
  static uint64_t created = 0;
  creationId_ = ++created;
  auto& t = Table();
  if (!t.free.empty()) {
    slot_ = t.free.back();
    t.free.pop_back();
  } else {
    slot_ = uint32_t(t.slots.size());
    t.slots.emplace_back();
  }
  t.slots[slot_].target = this;
  generation_ = t.slots[slot_].generation;
}

Trackable::Trackable(const Trackable&) : Trackable() {}

Trackable::~Trackable() {
  auto& t = Table();
  Slot& s = t.slots[slot_];
  s.target = nullptr;
  // Generation 0 marks an empty Handle, so a counter that wraps past 4294967295 goes on at 1.
  if (++s.generation == 0) s.generation = 1;
  t.free.push_back(slot_);
}

Trackable* Trackable::Resolve(uint32_t slot, uint32_t generation) {
  auto& t = Table();
  if (slot >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[slot];
  return s.generation == generation ? s.target : nullptr;
}

}  // namespace engine
