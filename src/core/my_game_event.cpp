#include "src/core/my_game_event.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/game_object.h"

void MyGameEvent::Raise() {
  // By index from the end, re-reading the size each time: a listener that removes itself (or
  // anything at or above the index) only shifts entries already called. An index that a response
  // left past the end is skipped, never read.
  for (int i = int(listeners.size()) - 1; i >= 0; --i)
    if (i < int(listeners.size())) listeners[size_t(i)]->OnEventRaised();
}

void MyGameEvent::RegisterListener(MyGameEvent_Listener* listener) {
  // Raise calls every entry, so one of none would crash every later raise.
  if (!listener) {
    engine::Log::Warning("GAME EVENT: LISTENER OF NONE REFUSED");
    return;
  }
  listeners.push_back(listener);
}

void MyGameEvent::UnregisterListener(MyGameEvent_Listener* listener) {
  auto it = std::find(listeners.begin(), listeners.end(), listener);
  if (it != listeners.end()) listeners.erase(it);
}

std::vector<std::string> MyGameEvent::MyListenerNames() const {
  std::vector<std::string> names;
  names.reserve(listeners.size());
  for (const auto* l : listeners) names.push_back(l->Name());
  return names;
}

void MyGameEvent_Listener::OnEventRaised() {
  for (size_t i = 0; i < Response.size(); ++i) Response[i]();
}

void MyGameEvent_Listener::OnEnable() {
  if (Event) Event->RegisterListener(this);
}

void MyGameEvent_Listener::OnDisable() {
  if (Event) Event->UnregisterListener(this);
}
