#pragma once
// The ball-option manager: builds one chooser page per catalogue option, finds the centred page
// every frame, keeps the option in use (the unlocked option centred last), drives the unlock
// button, and unlocks the centred option when that button is pressed.
//
// It knows nothing of gems, the player record or the balls in play: those answers come through
// six single-callable slots that the game controller fills when it is created. Without the five
// slots MyDelegatesHookedUp checks, it builds nothing and does nothing.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "src/ui/my_button_unlock.h"
#include "src/ui/my_custom_option.h"

class MyBallChoice;
class MyHorizontalScrollSnap;
namespace engine {
class GameObject;
}

class MyPlayerManager : public engine::Component {
 public:
  // The model shown on an option's page: a new object, straight from cloning.
  using MyDelegateAction_GameObject =
      std::function<engine::GameObject*(MyPlayerManager& playerManager, const MyCustomOption&)>;
  using MyDelegateAction_Bool =
      std::function<bool(MyPlayerManager& playerManager, const MyCustomOption& option)>;
  // The manager may be none: the round set-up calls the same answer without one.
  using MyDelegateAction_Void =
      std::function<void(MyPlayerManager* playerManager, const MyCustomOption& option)>;
  // The unlocked list itself (the player record's own), not a copy: unlocking appends to it.
  using MyDelegateAction_List = std::function<std::vector<std::string>&(MyPlayerManager&)>;
  using MyDelegateAction = std::function<void()>;

  // Set by the scene.
  MyBallChoice* myPrefab_BallChoice = nullptr;
  std::shared_ptr<const MyCustomOptionsList> myCustomOptions;
  MyHorizontalScrollSnap* myScrollSnapScript = nullptr;
  MyButtonUnlock* myButtonUnlock = nullptr;

  std::shared_ptr<const MyCustomOption> myCurrentOptionTry;
  std::shared_ptr<const MyCustomOption> myCurrentOptionSelected;
  // Pages are children of the carousel's content, owned by the scene; handles, so a page
  // destroyed by anyone reads as none.
  std::vector<engine::Handle<MyBallChoice>> myBallChoices;

  // Filled by the game controller.
  MyDelegateAction_GameObject MyDelegate_PlayerManager_Object;
  MyDelegateAction_Bool MyDelegate_PlayerManager_CanUnlockOption;
  MyDelegateAction_Void MyDelegate_PlayerManager_DidUnlockOption;
  MyDelegateAction_Void MyDelegate_PlayerManager_DidChangeOption;
  MyDelegateAction MyDelegate_PlayerManager_FailedUnlockOption;
  MyDelegateAction_List MyDelegate_PlayerManager_UnlockedOptions;

  bool MyDelegatesHookedUp() const;
  void MyCreateOptions();
  bool MyOptionIsUnlocked(const MyCustomOption& option);
  // The action of both unlock buttons: tries to unlock the centred option.
  void MyButtonAction_Unlock();

  void Start() override;
  void Update() override;
  void RemapReferences(const engine::CloneMap& map) override;

  MyPlayerManager() = default;
  // A copy is a new manager: the game controller fills its slots, and set-up builds its pages.
  MyPlayerManager(const MyPlayerManager& other)
      : Component(other),
        myPrefab_BallChoice(other.myPrefab_BallChoice),
        myCustomOptions(other.myCustomOptions),
        myScrollSnapScript(other.myScrollSnapScript),
        myButtonUnlock(other.myButtonUnlock) {}

 private:
  std::vector<std::string>& MyUnlockedOptions();
  void MyUnlockOption(const MyCustomOption& option);
  // Stands in for the unlocked list while its slot is empty, so a missing answer cannot crash.
  std::vector<std::string> noUnlockedList_;
};
