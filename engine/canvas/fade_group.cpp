/*
 * Combines the enabled fade groups on an object and its ancestors by walking the parent chain on
 * each call, so a changed group shows in the next answer.
 */
#include "engine/canvas/fade_group.h"

#include "engine/scene/game_object.h"

namespace engine {

namespace {
// Read by every button every frame: no list of the groups is gathered.
template <class Fn>
void ForEachGroup(const GameObject* object, Fn&& fn) {
  for (const GameObject* o = object; o; o = o->Parent())
    for (const auto& c : o->Components())
      if (auto* g = ComponentCast<FadeGroup>(c.get()); g && !g->IsDestroyed() && g->Enabled())
        fn(*g);
}
}  // namespace

float FadeGroup::EffectiveAlpha(const GameObject* object) {
  float a = 1;
  // Nested groups at 0.5 and 0.4 give 0.2; with no enabled group the result stays 1.
  ForEachGroup(object, [&](FadeGroup& g) { a *= g.alpha; });
  return a;
}

bool FadeGroup::AllowsInteraction(const GameObject* object) {
  bool ok = true;
  ForEachGroup(object, [&](FadeGroup& g) { ok = ok && g.interactable; });
  return ok;
}

bool FadeGroup::AllowsRaycasts(const GameObject* object) {
  bool ok = true;
  // One group that lets touches through decides it, however near or far up.
  ForEachGroup(object, [&](FadeGroup& g) { ok = ok && g.blocksRaycasts; });
  return ok;
}

}  // namespace engine
