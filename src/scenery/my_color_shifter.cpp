/*
 * Update alternates between waiting and blending the material from the first pair to the second;
 * when a blend ends, the second pair becomes the first and a new target is drawn. Both current
 * pairs are held outside ColorPairs, and the outgoing one rejoins the end of that pool. Start has
 * to run first, since it draws both pairs and fetches the material. AllColorPairs keeps the
 * starting order, so a forced index does not shift as the pool changes.
 */
#include "src/scenery/my_color_shifter.h"

#include "engine/base/log.h"
#include "engine/flow/frame_clock.h"
#include "engine/flow/random.h"
#include "engine/scene/clone_map.h"

using engine::Color;

const MyColorPair* MyColorShifter::MyNextPair() {
  // The upper bound is excluded, so the pair put back last is never drawn while others remain.
  const int n = int(ColorPairs.size());
  // A pool below its limit of two pairs runs dry; nothing is drawn from an empty one.
  if (n == 0) return nullptr;
  const int i = engine::Random::Current().Range(0, n - 1);
  const MyColorPair* pair = ColorPairs[size_t(i)];
  ColorPairs.erase(ColorPairs.begin() + i);
  return pair;
}

void MyColorShifter::MySetColor(const Color& topColor, const Color& bottomColor) {
  if (!Material) return;
  Material->SetColor("_Top", Flip ? bottomColor : topColor);
  Material->SetColor("_Bottom", Flip ? topColor : bottomColor);
}

void MyColorShifter::MyStartLerp() {
  myState = MyState::Lerping;
  LerpTimer = 0;
}

void MyColorShifter::MyStartIdle() {
  myState = MyState::Idle;
  IdleTimer = 0;
}

void MyColorShifter::MyNextLerp() {
  const MyColorPair* old = CurrentFirstPair;
  CurrentFirstPair = CurrentSecondPair;
  CurrentSecondPair = MyNextPair();
  // Returned after the draw, so the pair just left cannot be picked as the very next target.
  ColorPairs.push_back(old);
}

void MyColorShifter::Start() {
  AllColorPairs = ColorPairs;
  CurrentFirstPair = MyNextPair();
  CurrentSecondPair = MyNextPair();
  Material = Renderer ? &Renderer->GetMaterial() : nullptr;
  if (!CurrentFirstPair) {
    engine::Log::Error("COLOR SHIFTER: NO COLOR PAIRS");
    return;
  }
  if (!CurrentSecondPair)
    engine::Log::Warning("COLOR SHIFTER: ONE COLOR PAIR, NOTHING TO BLEND TO");
  MySetColor(CurrentFirstPair->MyTopColor(), CurrentFirstPair->MyBottomColor());
}

void MyColorShifter::Update() {
  const float dt = engine::FrameClock::Current().DeltaTime();
  if (myState == MyState::Idle) {
    IdleTimer += dt;
    if (IdleTimer > IdleTimeDuration_) MyStartLerp();
  }
  // Two pairs are held and the pool must not be empty, so blending takes at least three.
  if (Material && !ColorPairs.empty() && CurrentFirstPair && CurrentSecondPair &&
      myState == MyState::Lerping) {
    LerpTimer += dt;
    if (LerpTimer > LerpTimeDuration_) {
      // Clamping makes t exactly 1 for the last step; MyStartIdle leaves LerpTimer alone, so the
      // division below still sees it.
      LerpTimer = LerpTimeDuration_;
      MyStartIdle();
    }
    const float t = LerpTimer / LerpTimeDuration_;
    const Color top =
        Color::Lerp(CurrentFirstPair->MyTopColor(), CurrentSecondPair->MyTopColor(), t);
    const Color bottom =
        Color::Lerp(CurrentFirstPair->MyBottomColor(), CurrentSecondPair->MyBottomColor(), t);
    MySetColor(top, bottom);
    if (myState == MyState::Idle) MyNextLerp();
  }
  // Comes last so the forced pair covers the blend, whose timers keep running.
  if (ForceColor && ForcedColorPairIndex >= 0 && ForcedColorPairIndex < int(AllColorPairs.size())) {
    const MyColorPair* p = AllColorPairs[size_t(ForcedColorPairIndex)];
    MySetColor(p->MyTopColor(), p->MyBottomColor());
  }
}

void MyColorShifter::RemapReferences(const engine::CloneMap& map) {
  map.Remap(Renderer);
  Material = nullptr;
}
