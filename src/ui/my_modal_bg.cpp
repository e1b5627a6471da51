/*
 * Fades the backdrop's picture and keeps the shared list of open windows in step. An entry is
 * added as soon as a fade-in starts, but taken out only in the completion of a fade-out, so a
 * window still fading away counts as open.
 */
#include "src/ui/my_modal_bg.h"

#include <algorithm>

#include "engine/canvas/ui_tweens.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/game_object.h"
#include "src/core/my_saved_data.h"
#include "src/ui/my_modal.h"

namespace {
constexpr float kShownAlpha = 0.5f;
}

void MyModal_BG::OnCreate() {
  if (!myImage) return;
  myImage->Object()->SetActive(false);
  // Black and fully clear, so the first fade-in starts from nothing.
  myImage->color = {0, 0, 0, 0};
}

void MyModal_BG::RemapReferences(const engine::CloneMap& map) {
  map.Remap(myImage);
}

void MyModal_BG::MyFadeIn() {
  // Fade-outs still running end now, completions included, so the list stays balanced.
  myTween.Kill(true);
  for (const engine::Tween& fade : myFadeOuts) fade.Kill(true);
  myFadeOuts.clear();
  MySavedData::Instance()->ModalWindowsActive.emplace_back(
      Object()->GetComponentInParent<MyModal>());
  if (!myImage) return;
  myImage->Object()->SetActive(true);
  myTween = engine::TweenAlpha(*myImage, kShownAlpha, MySavedData::Instance()->DurationUI);
}

void MyModal_BG::MyFadeOut() {
  if (!myImage) return;
  engine::Handle<MyModal_BG> self(this);
  myTween = engine::TweenAlpha(*myImage, 0, MySavedData::Instance()->DurationUI, [self] {
    // The tween can finish after the backdrop is destroyed, hence the handle.
    if (!self) return;
    if (self->myImage) self->myImage->Object()->SetActive(false);
    auto& list = MySavedData::Instance()->ModalWindowsActive;
    const engine::Handle<MyModal> owner(self->Object()->GetComponentInParent<MyModal>());
    auto it = std::find(list.begin(), list.end(), owner);
    if (it != list.end()) list.erase(it);
  });
  // Ended fades are dropped at the next close, which keeps the list from growing.
  std::erase_if(myFadeOuts, [](const engine::Tween& t) { return !t.IsActive(); });
  myFadeOuts.push_back(myTween);
}
