/*
 * Drives a window from creation through showing and closing. Creation clones the backdrop if
 * wanted, gathers the animated elements and wires the close buttons, and the later calls work on
 * what it gathered. Both richer ways of showing set their texts or listeners first and end in the
 * plain MyShowModal, so the animation starts in one place.
 */
#include "src/ui/my_modal.h"

#include "engine/base/log.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "src/game/game_loop.h"

void MyModal::OnCreate() {
  if (myShouldDarkenBG) {
    engine::GameObject* backdropTemplate = GameLoop::Instance()->myPrefab_ModalBG;
    if (!backdropTemplate) {
      engine::Log::Warning("MODAL BACKDROP TEMPLATE MISSING: " + Object()->Name() +
                           " SHOWS WITHOUT ONE");
    } else {
      // Cloned straight under the window, so it keeps the template's local placement, then put
      // first among the window's children: drawn behind everything else of the window.
      engine::GameObject* backdrop = GetScene().Clone(*backdropTemplate, Object());
      backdrop->SetSiblingIndex(0);
      backdrop->SetActive(true);
      myModal_BG = backdrop->GetComponent<MyModal_BG>();
    }
  }
  // Emptied first, because a copied window can arrive with a filled list and an element listed
  // twice would be animated twice.
  myAnimate.clear();
  for (MyUIAnimate* a : Object()->GetComponentsInChildren<MyUIAnimate>(true))
    myAnimate.emplace_back(a);
  for (const auto& b : myCloseButtons)
    if (b) AttachClose(*b.Get());
}

void MyModal::RemapReferences(const engine::CloneMap& map) {
  map.Remap(myModal_BG);
  map.Remap(myAnimate);
  map.Remap(myTitle);
  map.Remap(mySubTitle);
  map.Remap(myYesButton);
  map.Remap(myCloseButtons);
}

void MyModal::AttachClose(engine::Button& button) {
  // The listener holds a handle, not the bare pointer, so a button that outlives the window does
  // nothing when pressed.
  engine::Handle<MyModal> self(this);
  button.onClick.AddListener([self] {
    if (self) self->MyClose();
  });
}

void MyModal::MyShowModal() {
  engine::Log::Info("SHOW MODAL");
  for (const auto& a : myAnimate)
    if (a) a->MyAnimateIn();
  if (myModal_BG) myModal_BG->MyFadeIn();
}

void MyModal::MyShowModal(const std::string& title, const std::string& subtitle) {
  if (myTitle) myTitle->text = title;
  if (mySubTitle) mySubTitle->text = subtitle;
  MyShowModal();
}

void MyModal::MyShowModalWithYesButtonAction(const std::string& title, const std::string& subtitle,
                                             std::function<void()> yesAction,
                                             std::function<void()> noAction) {
  if (yesAction && myYesButton) {
    // Clearing drops the action of an earlier question, but also the close listener that creation
    // may have added, so AttachClose has to follow.
    myYesButton->onClick.RemoveAllListeners();
    myYesButton->onClick.AddListener(yesAction);
    AttachClose(*myYesButton.Get());
  }
  if (noAction) {
    for (const auto& handle : myCloseButtons) {
      engine::Button* b = handle.Get();
      // The yes button may be among the close buttons too; without this test the no action would
      // replace the yes action just set.
      if (!b || b == myYesButton.Get()) continue;
      b->onClick.RemoveAllListeners();
      b->onClick.AddListener(noAction);
      AttachClose(*b);
    }
  }
  MyShowModal(title, subtitle);
}

void MyModal::MyClose() {
  for (const auto& a : myAnimate)
    if (a) a->MyAnimateOut();
  if (myModal_BG) myModal_BG->MyFadeOut();
}
