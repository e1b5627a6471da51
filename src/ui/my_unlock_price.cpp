/*
 * Each late update writes the centred option's cost into the labels; with no manager or no option,
 * they keep their last text.
 */
#include "src/ui/my_unlock_price.h"

#include <string>

#include "engine/scene/clone_map.h"
#include "src/ui/my_player_manager.h"

void MyUnlockPrice::LateUpdate() {
  if (!myPlayerManager || !myPlayerManager->myCurrentOptionTry) return;
  const int cost = myPlayerManager->myCurrentOptionTry->MyCost();
  for (engine::Label* label : myTextCosts) {
    if (!label) continue;
    std::string text = std::to_string(cost);
    // Assigns only on a difference, so an unchanged price never touches the label.
    if (label->text != text) label->text = std::move(text);
  }
}

void MyUnlockPrice::RemapReferences(const engine::CloneMap& map) {
  map.Remap(myPlayerManager);
  map.Remap(myTextCosts);
}
