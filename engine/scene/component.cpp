/*
 * Answers a component's lookups through the object it sits on, and turns a change of its enabled
 * flag into activation or deactivation by the scene.
 */
#include "engine/scene/component.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

Transform& Component::GetTransform() const {
  return object_->GetTransform();
}
Scene& Component::GetScene() const {
  return object_->GetScene();
}
const std::string& Component::Name() const {
  return object_->Name();
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && !destroyed_ && object_ && object_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (object_) object_->GetScene().NoteLayoutChange();
  // Inside a build only the flag changes; EndBuild reads it for components that build made.
  if (!object_ || !object_->ActiveInHierarchy() || object_->GetScene().buildDepth_ > 0) return;
  if (enabled)
    object_->GetScene().ActivateComponent(this);
  else
    object_->GetScene().DeactivateComponent(this);
}

}  // namespace engine
