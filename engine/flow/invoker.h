#pragma once
// Delayed and repeating invocations. Each belongs to a component (or to nobody) and is dropped
// when that component is destroyed.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/service.h"

namespace engine {

class Component;

class Invoker : public Service<Invoker> {
 public:
  using Id = uint32_t;

  Id Invoke(Component* owner, std::function<void()> fn, float delay);
  // First call after delay, then every rate seconds (rate > 0).
  Id InvokeRepeating(Component* owner, std::function<void()> fn, float delay, float rate);
  void Cancel(Id id);
  void CancelAll(const Component* owner);
  bool IsPending(Id id) const;
  // Invocations still to come (a repeating one counts until cancelled).
  size_t Pending() const;
  // Called as each frame begins: time counts from the frame after the one that asked.
  void BeginFrame() { ++frame_; }
  void Tick(float dt);

 private:
  struct Entry {
    Id id;
    Handle<Component> owner;
    bool hasOwner;
    std::function<void()> fn;
    double remaining;
    float rate;  // 0: once
    uint64_t frame;
    bool cancelled = false;
  };
  // Stable addresses: a call may add invocations while the list is being walked.
  std::vector<std::unique_ptr<Entry>> entries_;
  Id lastId_ = 0;
  uint64_t frame_ = 0;
  int depth_ = 0;
};

}  // namespace engine
