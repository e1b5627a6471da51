#include "src/game/my_feedback.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/canvas.h"
#include "engine/canvas/fade_group.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/ui_tweens.h"
#include "engine/flow/frame_clock.h"
#include "engine/scene/clone_map.h"
#include "src/game/game_loop.h"
#include "src/services/my_sounds.h"
#include "src/ui/my_ui_burst.h"

namespace {
constexpr float kFeedbackPi = 3.1415927f;
// Canvas units the points rise, and how far above the rim they start.
constexpr float kPopupRise = 230;
constexpr float kPopupLift = 150;
}  // namespace

engine::Vec2 MyFeedback::CanvasPointOf(const engine::Vec3& world) const {
  engine::Camera* camera = myCamera ? myCamera : engine::Camera::Main();
  if (!camera || !myLayer) return {0, 0};
  const engine::Vec3 screen = camera->WorldToScreenPoint(world);
  return myLayer->ScreenToLocal({screen.x, screen.y}) - myLayer->Rect().min;
}

engine::Vec2 MyFeedback::CanvasPointOf(engine::RectTransform& rect) const {
  if (!myLayer) return {0, 0};
  const auto c = rect.ScreenCorners();
  return myLayer->ScreenToLocal((c[0] + c[2]) * 0.5f) - myLayer->Rect().min;
}

void MyFeedback::Bump(engine::GameObject& object, float amount, float seconds) {
  engine::Transform* t = &object.GetTransform();
  engine::TweenManager::Current().KillAll(&object);
  t->SetLocalScale({1, 1, 1});
  engine::TweenFloat(object, 0, 1, seconds, [t, amount](float v) {
    const float s = 1 + amount * std::sin(kFeedbackPi * v);
    t->SetLocalScale({s, s, 1});
  });
}

void MyFeedback::MyOnBasket(int points, bool swish) {
  if (myScoreText) Bump(*myScoreText->Object(), swish ? 0.45f : 0.28f, kBumpSeconds);
  if (swish) {
    MySounds::Instance()->MyPlayMakeSwoosh();
    if (mySwishBurst) mySwishBurst->Play();
    if (myHoopFlash) myHoopFlash->Play();
  }
  const MyPointPopup& popup = myPointPopups[size_t(nextPopup_)];
  nextPopup_ = (nextPopup_ + 1) % kPopups;
  if (!popup.group || !myHoop) return;
  engine::FadeGroup* group = popup.group;
  engine::GameObject* object = group->Object();
  engine::RectTransform* rect = object->GetComponent<engine::RectTransform>();
  if (!rect) return;
  engine::TweenManager& tweens = engine::TweenManager::Current();
  tweens.KillAll(group);
  tweens.KillAll(rect);
  // Short strings, assigned in place: no allocation.
  const char* words = points >= 2 ? "+2" : "+1";
  if (popup.text) {
    popup.text->text = words;
    popup.text->color = swish ? engine::Color{1, 0.84f, 0.2f, 1} : engine::Color{1, 1, 1, 1};
  }
  if (popup.shadow) popup.shadow->text = words;
  const engine::Vec2 from =
      CanvasPointOf(myHoop->GetTransform().Position()) + engine::Vec2(0, kPopupLift);
  rect->SetAnchoredPosition(from);
  object->SetActive(true);
  engine::TweenAnchoredPosition(*rect, from + engine::Vec2(0, kPopupRise), kPopupSeconds);
  const float peak = swish ? 1.4f : 1.25f;
  // Two captures at most, so the callback fits std::function's own room and allocates nothing.
  engine::TweenFloat(
      *group, 0, 1, kPopupSeconds,
      [group, peak](float v) {
        // Pops past its size in the first fifth, settles, and fades over the last half.
        const float pop = v < 0.2f ? 0.5f + (peak - 0.5f) * (v / 0.2f)
                                   : peak - (peak - 1) * std::min(1.0f, (v - 0.2f) / 0.2f);
        group->GetTransform().SetLocalScale({pop, pop, 1});
        group->alpha = v < 0.5f ? 1 : std::max(0.0f, 1 - (v - 0.5f) / 0.5f);
      },
      [group] { group->Object()->SetActive(false); });
}

void MyFeedback::MyOnGem(const engine::Vec3& gemPosition) {
  if (!myGemFlyer || !myGemTarget) return;
  engine::RectTransform* rect = myGemFlyer->Rect();
  if (!rect) return;
  engine::TweenManager& tweens = engine::TweenManager::Current();
  tweens.KillAll(myGemFlyer);
  tweens.KillAll(rect);
  rect->SetAnchoredPosition(CanvasPointOf(gemPosition));
  myGemFlyer->Object()->SetActive(true);
  myGemFlyer->SetAlpha(1);
  engine::TweenAnchoredPosition(*rect, CanvasPointOf(*myGemTarget), kGemFlightSeconds);
  engine::Image* flyer = myGemFlyer;
  engine::Transform* t = &flyer->GetTransform();
  engine::GameObject* counter = myGemCounter;
  // Swells as it leaves the court, then shrinks into the counter's icon, which pulses on arrival.
  engine::TweenFloat(
      *flyer, 0, 1, kGemFlightSeconds,
      [t](float v) {
        const float s = 1.6f - 0.8f * v;
        t->SetLocalScale({s, s, 1});
      },
      [flyer, counter] {
        flyer->Object()->SetActive(false);
        if (counter) Bump(*counter, 0.3f, kBumpSeconds);
      });
}

void MyFeedback::MyOnMiss() {
  MySounds::Instance()->MyPlayMiss();
  nudgeTime_ = 0;
}

void MyFeedback::MyOnUnlock() {
  MySounds::Instance()->MyPlayUnlock();
  if (myUnlockBurst) myUnlockBurst->MyPlay();
}

void MyFeedback::LateUpdate() {
  if (nudgeTime_ < 0) return;
  engine::Camera* camera = myCamera ? myCamera : engine::Camera::Main();
  nudgeTime_ += engine::FrameClock::Current().DeltaTime();
  // Only while the game stands ended: a new game's lines are drawn through a camera at rest.
  const bool ended = GameLoop::Instance()->myGameState == GameLoop::MyGameState::End;
  if (nudgeTime_ >= kNudgeSeconds || !camera || !ended) {
    // The framing puts the camera back in its place every frame; only the offset ends here.
    nudgeTime_ = -1;
    nudgeOffset_ = {0, 0, 0};
    return;
  }
  // A sideways jolt that dies out: three swings, each smaller. Sideways only, so the sky (as
  // wide as the view is tall) never shows its edge.
  const float u = nudgeTime_ / kNudgeSeconds;
  const float swing = myNudgeAmount * (1 - u) * (1 - u) * std::sin(2 * kFeedbackPi * 3 * u);
  nudgeOffset_ = {swing, 0, 0};
  engine::Transform& t = camera->GetTransform();
  t.SetPosition(t.Position() + nudgeOffset_);
}

void MyFeedback::RemapReferences(const engine::CloneMap& map) {
  map.Remap(myCamera);
  map.Remap(myLayer);
  map.Remap(myHoop);
  map.Remap(myScoreText);
  for (MyPointPopup& popup : myPointPopups) {
    map.Remap(popup.group);
    map.Remap(popup.text);
    map.Remap(popup.shadow);
  }
  map.Remap(myGemTarget);
  map.Remap(myGemCounter);
  map.Remap(myGemFlyer);
  map.Remap(mySwishBurst);
  map.Remap(myHoopFlash);
  map.Remap(myUnlockBurst);
}
