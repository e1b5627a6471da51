/*
 * Turns the option catalogue into pages and, each frame, derives the current option from whichever
 * page lies nearest the centre. Start builds the pages before it starts the carousel. Update then
 * sets myCurrentOptionTry, which follows the centre even onto locked options, and
 * myCurrentOptionSelected, which moves only to unlocked ones. The button action works on the
 * option that Update last found, and a successful unlock is picked up by a later Update through
 * the unlocked list, not by a direct selection.
 */
#include "src/ui/my_player_manager.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "src/ui/my_ball_choice.h"
#include "src/ui/my_horizontal_scroll_snap.h"

using Status = MyButtonUnlock::MyButtonUnlockStatus;

bool MyPlayerManager::MyDelegatesHookedUp() const {
  // The unlocked list is not part of the test: without it nothing counts as listed.
  return MyDelegate_PlayerManager_Object && MyDelegate_PlayerManager_CanUnlockOption &&
         MyDelegate_PlayerManager_DidChangeOption && MyDelegate_PlayerManager_DidUnlockOption &&
         MyDelegate_PlayerManager_FailedUnlockOption;
}

void MyPlayerManager::Start() {
  if (!MyDelegatesHookedUp()) {
    engine::Log::Error("NEED TO HOOK UP PLAYER MANAGER DELEGATES");
    return;
  }
  MyCreateOptions();
  if (myScrollSnapScript) myScrollSnapScript->MyStart();
}

void MyPlayerManager::MyCreateOptions() {
  // Done before the checks below, so the template is hidden even when no page can be built.
  if (myPrefab_BallChoice) myPrefab_BallChoice->Object()->SetActive(false);
  myBallChoices.clear();
  if (!MyDelegatesHookedUp() || !myCustomOptions || !myPrefab_BallChoice) return;
  engine::GameObject* content = myScrollSnapScript && myScrollSnapScript->myContent
                                    ? myScrollSnapScript->myContent->Object()
                                    : nullptr;
  // Counts the pages built, not the catalogue positions: with a null entry between two options,
  // the pages get 0 and 1.
  int num = 0;
  for (const std::shared_ptr<const MyCustomOption>& option : myCustomOptions->Options) {
    if (!option) continue;
    engine::GameObject* model = MyDelegate_PlayerManager_Object(*this, *option);
    // Cloned straight under the content, so it keeps the template's local placement; it
    // becomes the last child.
    engine::GameObject* page = GetScene().Clone(*myPrefab_BallChoice->Object(), content);
    page->SetActive(true);
    auto* choice = page->GetComponent<MyBallChoice>();
    choice->MySetup(model, option, num);
    choice->myPlayerManager = this;
    myBallChoices.emplace_back(choice);
    ++num;
  }
}

// Returns a reference because MyUnlockOption appends through it; a copy would lose the unlock.
std::vector<std::string>& MyPlayerManager::MyUnlockedOptions() {
  if (!MyDelegate_PlayerManager_UnlockedOptions) return noUnlockedList_;
  return MyDelegate_PlayerManager_UnlockedOptions(*this);
}

bool MyPlayerManager::MyOptionIsUnlocked(const MyCustomOption& option) {
  // Such an option counts as unlocked without its save ID being in the list.
  if (option.UnlockType == MyCustomOption::MyUnlockType::AlwaysUnlocked) return true;
  const std::vector<std::string>& unlocked = MyUnlockedOptions();
  return std::find(unlocked.begin(), unlocked.end(), option.MySaveID()) != unlocked.end();
}

void MyPlayerManager::Update() {
  if (!MyDelegatesHookedUp() || myBallChoices.empty()) return;
  MyBallChoice* centred = nullptr;
  bool haveContentX = false;
  float contentX = 0;
  for (const engine::Handle<MyBallChoice>& handle : myBallChoices) {
    MyBallChoice* page = handle.Get();
    if (!page || !page->myOption) continue;
    // Measured here, not read from the page's own update: which of the two runs first this
    // frame must not decide which page counts as centred. The pages share one content.
    if (!haveContentX) {
      contentX = page->MyContentX();
      haveContentX = true;
    }
    page->MyMeasure(contentX);
    // The strict comparison lets the earlier page win a tie, so two pages equally far from the
    // centre give a stable answer.
    if (!centred || page->myDistanceFromCenter < centred->myDistanceFromCenter) centred = page;
  }
  if (!centred) return;
  myCurrentOptionTry = centred->myOption;
  const bool unlocked = MyOptionIsUnlocked(*myCurrentOptionTry);
  if (myButtonUnlock) {
    if (unlocked)
      myButtonUnlock->MyChangeStatus(Status::MyBallIsUnlocked);
    else if (MyDelegate_PlayerManager_CanUnlockOption(*this, *myCurrentOptionTry))
      myButtonUnlock->MyChangeStatus(Status::MyBallIsLockedCanUnlock);
    else
      myButtonUnlock->MyChangeStatus(Status::MyBallIsLockedCannotUnlock);
  }
  // Compares the option pointers, so the change is reported once and not every frame. Going from
  // unlocked A to locked B and back to A reports nothing, since A stayed selected throughout. The
  // first unlocked option centred is reported, because the selection starts out null.
  if (unlocked && myCurrentOptionTry != myCurrentOptionSelected) {
    myCurrentOptionSelected = myCurrentOptionTry;
    MyDelegate_PlayerManager_DidChangeOption(this, *myCurrentOptionSelected);
  }
}

void MyPlayerManager::MyButtonAction_Unlock() {
  engine::Log::Info("BUTTON ACTION UNLOCK");
  if (!MyDelegatesHookedUp() || !myCurrentOptionTry) return;
  // Asked again at the press instead of relying on the status the button shows, which dates from
  // the last Update.
  if (MyDelegate_PlayerManager_CanUnlockOption(*this, *myCurrentOptionTry)) {
    engine::Log::Info("CAN UNLOCK");
    MyUnlockOption(*myCurrentOptionTry);
  } else {
    engine::Log::Info("CANNOT UNLOCK");
    MyDelegate_PlayerManager_FailedUnlockOption();
    if (myButtonUnlock) myButtonUnlock->MyShake();
  }
}

void MyPlayerManager::MyUnlockOption(const MyCustomOption& option) {
  std::vector<std::string>& unlocked = MyUnlockedOptions();
  // An ID already listed ends here, so a repeated press neither adds a duplicate nor calls the
  // unlock delegate a second time.
  if (std::find(unlocked.begin(), unlocked.end(), option.MySaveID()) != unlocked.end()) return;
  engine::Log::Info("DID UNLOCK");
  // Appended before the delegate runs, so the delegate already finds the option in the list.
  unlocked.push_back(option.MySaveID());
  MyDelegate_PlayerManager_DidUnlockOption(this, option);
}

void MyPlayerManager::RemapReferences(const engine::CloneMap& map) {
  map.Remap(myPrefab_BallChoice);
  map.Remap(myScrollSnapScript);
  map.Remap(myButtonUnlock);
}
