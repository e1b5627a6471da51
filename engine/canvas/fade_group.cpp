#include "engine/canvas/fade_group.h"

#include <vector>

#include "engine/scene/game_object.h"

namespace engine {

namespace {
template <class Fn>
void ForEachGroup(const GameObject* object, Fn&& fn) {
  std::vector<FadeGroup*> groups;
  for (const GameObject* o = object; o; o = o->Parent()) {
    groups.clear();
    o->GetComponents(groups);
    for (FadeGroup* g : groups)
      if (g->Enabled()) fn(*g);
  }
}
}  // namespace

float FadeGroup::EffectiveAlpha(const GameObject* object) {
  float a = 1;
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
  ForEachGroup(object, [&](FadeGroup& g) { ok = ok && g.blocksRaycasts; });
  return ok;
}

}  // namespace engine
