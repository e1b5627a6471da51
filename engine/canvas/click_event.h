#pragma once
// The listeners of a button's click, in two kinds. Listeners set by the scene are bindings of the
// interface's layout and stay for the button's life; listeners added in code can be removed one by
// one or all at once. A click calls the scene's listeners first, then those added in code, each in
// the order they were added.

#include <cstddef>
#include <functional>

#include "engine/flow/event.h"

namespace engine {

class ClickEvent {
 public:
  using Id = Event<>::Id;
  using Listener = std::function<void()>;

  void AddSceneListener(Listener listener) { scene_.Add(std::move(listener)); }
  Id AddListener(Listener listener) { return code_.Add(std::move(listener)); }
  void RemoveListener(Id id) { code_.Remove(id); }
  // Removes every listener added in code; the scene's stay.
  void RemoveAllListeners() { code_.Clear(); }

  void Invoke() {
    scene_.Invoke();
    code_.Invoke();
  }
  size_t SceneListenerCount() const { return scene_.Count(); }
  size_t ListenerCount() const { return code_.Count(); }

 private:
  Event<> scene_;
  Event<> code_;
};

}  // namespace engine
