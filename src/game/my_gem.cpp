/*
 * Runs the gem's cycle: enabling shows and arms it, and the first accepted contact plays the
 * burst, adds one to the saved count, hides it and notifies the game loop.
 */
#include "src/game/my_gem.h"

#include "engine/scene/clone_map.h"
#include "src/core/my_saved_data.h"
#include "src/core/saturating_count.h"
#include "src/game/contact_rules.h"
#include "src/game/game_loop.h"

void MyGem::MyEnable(bool enable) {
  if (myParticleSystem) {
    // Ends a burst left from the last collection before the gem is shown or hidden.
    myParticleSystem->Stop(true);
    myParticleSystem->Object()->SetActive(false);
  }
  if (myGem) myGem->SetActive(enable);
  myEnabled = enable;
}

void MyGem::OnTriggerEnter(engine::Collider&) {
  // Two colliders entering in one step: the first collection disarms the gem for the second.
  if (!myGem || !myGem->ActiveInHierarchy() || !myEnabled) return;
  if (!OutcomeOf(BallContact::Gem).collectsGem) return;
  if (myParticleSystem) {
    myParticleSystem->Object()->SetActive(true);
    myParticleSystem->Play();
  }
  // The saturating add keeps a full count from wrapping round.
  MySavedData::Instance()->Gems = SaturatingAdd(MySavedData::Instance()->Gems, 1);
  myGem->SetActive(false);
  myEnabled = false;
  GameLoop::Instance()->MyHitGem();
}

void MyGem::RemapReferences(const engine::CloneMap& map) {
  map.Remap(myParticleSystem);
  map.Remap(myGem);
}
