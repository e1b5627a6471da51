#pragma once
// A game event that components raise, and the listener component that reacts to it with
// responses wired in the scene. Neither holds the other alive: a listener registers while it is
// enabled and leaves when it is disabled.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.h"

class MyGameEvent_Listener;

class MyGameEvent {
 public:
  // Calls every listener from the last registered to the first.
  void Raise();
  void RegisterListener(MyGameEvent_Listener* listener);
  void UnregisterListener(MyGameEvent_Listener* listener);
  std::vector<std::string> MyListenerNames() const;

  std::vector<MyGameEvent_Listener*> listeners;
};

class MyGameEvent_Listener : public engine::Component {
 public:
  MyGameEvent* Event = nullptr;
  // Run in order on every raise of Event.
  std::vector<std::function<void()>> Response;

  void OnEventRaised();
  void OnEnable() override;
  void OnDisable() override;
};
