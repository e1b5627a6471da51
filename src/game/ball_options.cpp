// GameLoop's side of the ball options: the six answers it hands to the ball-option manager, and
// the random look. The manager knows nothing of gems, the record or the balls; these do.

#include "engine/flow/random.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "src/core/my_saved_data.h"
#include "src/core/saturating_count.h"
#include "src/game/game_loop.h"
#include "src/game/my_feedback.h"
#include "src/services/my_sounds.h"
#include "src/ui/my_player_manager.h"

namespace {
constexpr const char* kBasketballName = "Basketball";

engine::MeshRenderer* Renderer(engine::GameObject* look) {
  return look ? look->GetComponent<engine::MeshRenderer>() : nullptr;
}

// One ball's pair of looks: the basketball, or the plain ball in the option's material.
void ShowLook(engine::GameObject* basketball, engine::GameObject* simple,
              const MyCustomOption& option) {
  if (option.MyName() == kBasketballName) {
    if (basketball) basketball->SetActive(true);
    if (simple) simple->SetActive(false);
    return;
  }
  if (basketball) basketball->SetActive(false);
  if (simple) simple->SetActive(true);
  if (engine::MeshRenderer* r = Renderer(simple)) r->sharedMaterial = option.MyMaterial();
}
}  // namespace

void GameLoop::MyHookUpBallOptions() {
  MyPlayerManager* m = myCustomOptions_Ball;
  if (!m) return;
  // Through a handle: the manager may outlive the game loop at the end of the scene.
  engine::Handle<GameLoop> self(this);
  m->MyDelegate_PlayerManager_Object = [self](MyPlayerManager& manager,
                                              const MyCustomOption& option) {
    GameLoop* loop = self.Get();
    return loop ? loop->MyDelegate_PlayerManager_Object(manager, option) : nullptr;
  };
  m->MyDelegate_PlayerManager_CanUnlockOption = [self](MyPlayerManager& manager,
                                                       const MyCustomOption& option) {
    GameLoop* loop = self.Get();
    return loop && loop->MyDelegate_PlayerManager_CanUnlockOption(manager, option);
  };
  m->MyDelegate_PlayerManager_DidChangeOption = [self](MyPlayerManager* manager,
                                                       const MyCustomOption& option) {
    if (GameLoop* loop = self.Get())
      loop->MyDelegate_PlayerManager_DidChangeOption(manager, option);
  };
  m->MyDelegate_PlayerManager_DidUnlockOption = [self](MyPlayerManager* manager,
                                                       const MyCustomOption& option) {
    if (GameLoop* loop = self.Get())
      loop->MyDelegate_PlayerManager_DidUnlockOption(manager, option);
  };
  m->MyDelegate_PlayerManager_FailedUnlockOption = [self] {
    if (GameLoop* loop = self.Get()) loop->MyDelegate_PlayerManager_FailedUnlockOption();
  };
  m->MyDelegate_PlayerManager_UnlockedOptions =
      [self](MyPlayerManager& manager) -> std::vector<std::string>& {
    if (GameLoop* loop = self.Get()) return loop->MyDelegate_PlayerManager_UnlockedOptions(manager);
    return MySavedData::Instance()->myUnlockedBalls;
  };
}

engine::GameObject* GameLoop::MyDelegate_PlayerManager_Object(MyPlayerManager&,
                                                              const MyCustomOption& option) {
  if (option.MyName() == kBasketballName)
    return myBallOption_Basketball ? GetScene().Clone(*myBallOption_Basketball) : nullptr;
  if (!myBallOption_Simple) return nullptr;
  engine::GameObject* model = GetScene().Clone(*myBallOption_Simple);
  if (engine::MeshRenderer* r = Renderer(model)) r->sharedMaterial = option.MyMaterial();
  return model;
}

bool GameLoop::MyDelegate_PlayerManager_CanUnlockOption(MyPlayerManager&,
                                                        const MyCustomOption& option) {
  return MySavedData::Instance()->Gems >= option.MyCost();
}

void GameLoop::MyDelegate_PlayerManager_DidUnlockOption(MyPlayerManager*,
                                                        const MyCustomOption& option) {
  // Nothing is written here: the record goes to disk when the app is paused or quits.
  MySavedData::Instance()->Gems =
      SaturatingAdd(MySavedData::Instance()->Gems, -int64_t(option.MyCost()));
  if (myFeedback) myFeedback->MyOnUnlock();
}

void GameLoop::MyDelegate_PlayerManager_DidChangeOption(MyPlayerManager*,
                                                        const MyCustomOption& option) {
  ShowLook(myBallOption_Basketball, myBallOption_Simple, option);
  // The intro's resting ball wears the same look, so the choice shows at once.
  ShowLook(myStartBallOption_Basketball, myStartBallOption_Simple, option);
}

void GameLoop::MyDelegate_PlayerManager_FailedUnlockOption() {
  MySounds::Instance()->MyPlayGlitch();
}

std::vector<std::string>& GameLoop::MyDelegate_PlayerManager_UnlockedOptions(MyPlayerManager&) {
  return MySavedData::Instance()->myUnlockedBalls;
}

void GameLoop::MyRandomBall() {
  if (!myCustomOptions_Ball || !myCustomOptions_Ball->myCustomOptions) return;
  const auto& options = myCustomOptions_Ball->myCustomOptions->Options;
  // The last option is never picked: the range excludes its upper end (with one option, the
  // range is empty and yields that one).
  if (options.empty()) return;
  const int index = engine::Random::Current().Range(0, int(options.size()) - 1);
  if (options[size_t(index)])
    MyDelegate_PlayerManager_DidChangeOption(nullptr, *options[size_t(index)]);
}
