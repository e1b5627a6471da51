/*
 * Moves the content by its anchored x alone, from three sources: a drag, the coasting or spring in
 * LateUpdate, and a normalized position set from outside. Offset measures how far a planned move
 * would leave the content from its allowed range, and the movement mode decides what is done with
 * that. During a drag LateUpdate only measures the speed, which then carries the content on after
 * the release.
 */
#include "engine/canvas/scroll_view.h"

#include <cmath>
#include <limits>

#include "engine/flow/frame_clock.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/game_object.h"

namespace engine {

namespace {
// How far a drag past an end shows: it grows ever slower the further the finger pulls.
float RubberDelta(float overStretch, float viewSize) {
  // With a view of 100, a pull of 100 shows as about 35.5 (1 - 1/1.55); the result approaches the
  // view's size but never reaches it.
  return (1 - 1 / (std::abs(overStretch) * 0.55f / viewSize + 1)) * viewSize *
         (overStretch < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards target, reaching it in about smoothTime.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // Keeps the division below finite when elasticity is zero.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // Never overshoot the target.
  if ((target - current > 0) == (result > target)) {
    result = target;
    velocity = dt > 0 ? (result - target) / dt : 0;
  }
  return result;
}
}  // namespace

RectTransform* ScrollView::View() const {
  return viewport ? viewport : Object()->GetComponent<RectTransform>();
}

ScrollView::Bounds ScrollView::ViewBounds() const {
  RectTransform* v = View();
  if (!v) return {};
  const UiRect r = v->Rect();
  return {r.min.x, r.Max().x};
}

ScrollView::Bounds ScrollView::ContentBounds() const {
  RectTransform* v = View();
  if (!content || !v) return {};
  // Both matrices must be current before they are combined: the view with its parents, then the
  // content.
  v->LayoutUpwards();
  content->ApplyLayout();
  const Mat4 toView = v->GetTransform().WorldToLocal() * content->GetTransform().LocalToWorld();
  const UiRect r = content->Rect();
  const float a = (toView * Vec4(r.min, 0, 1)).x;
  const float b = (toView * Vec4(r.Max(), 0, 1)).x;
  // A mirrored content swaps its ends, so they are sorted again.
  return {std::min(a, b), std::max(a, b)};
}

// For a view from 0 to 300, a content moved to 20..520 gives -20, and one moved to -250..250 gives
// 50. Zero means no correction is needed.
float ScrollView::Offset(float delta) const {
  if (movement == Movement::Unrestricted) return 0;
  const Bounds view = ViewBounds();
  Bounds c = ContentBounds();
  c.min += delta;
  c.max += delta;
  // A content narrower than the view keeps its left end at the view's left end.
  if (c.Size() <= view.Size()) return view.min - c.min;
  if (c.min > view.min) return view.min - c.min;
  if (c.max < view.max) return view.max - c.max;
  return 0;
}

void ScrollView::SetContentX(float x) {
  if (!content) return;
  Vec2 p = content->AnchoredPosition();
  if (p.x == x) return;
  p.x = x;
  content->SetAnchoredPosition(p);
}

// With the view at 0..300 and the content at -100..400, 200 is hidden and the result is 0.5. When
// nothing is hidden there is no range to divide by, so the answer is just 0 or 1.
float ScrollView::HorizontalNormalizedPosition() {
  const Bounds view = ViewBounds();
  const Bounds c = ContentBounds();
  const float hidden = c.Size() - view.Size();
  if (hidden <= 0) return view.min > c.min ? 1.0f : 0.0f;
  return (view.min - c.min) / hidden;
}

void ScrollView::SetHorizontalNormalizedPosition(float value) {
  if (!content) return;
  const Bounds view = ViewBounds();
  const Bounds c = ContentBounds();
  const float hidden = c.Size() - view.Size();
  const float wantedMin = view.min - value * hidden;
  SetContentX(content->AnchoredPosition().x + (wantedMin - c.min));
}

// A press stops a coasting content even if no drag follows.
void ScrollView::OnInitializePotentialDrag(PointerEventData&) {
  velocity_ = 0;
}

void ScrollView::OnBeginDrag(PointerEventData& data) {
  RectTransform* v = View();
  if (!content || !v || !IsActiveAndEnabled()) return;
  dragging_ = true;
  // Measured from the press, not from where the drag was recognized, so the content also covers
  // the threshold distance and stays under the finger.
  pointerStart_ = v->ScreenToLocal(data.pressPosition).x;
  contentStart_ = content->AnchoredPosition().x;
}

void ScrollView::OnDrag(PointerEventData& data) {
  RectTransform* v = View();
  if (!dragging_ || !content || !v) return;
  const float pointer = v->ScreenToLocal(data.position).x;
  // Taken from the start of the drag rather than summed from deltas, so errors don't build up.
  float x = contentStart_ + (pointer - pointerStart_);
  const float offset = Offset(x - content->AnchoredPosition().x);
  x += offset;
  // x now sits exactly at the end. Subtracting the damped offset lets it pass by that much: an
  // offset of -100 in a view of 100 leaves it 35.5 beyond.
  if (movement == Movement::Elastic && offset != 0) x -= RubberDelta(offset, ViewBounds().Size());
  SetContentX(x);
}

void ScrollView::OnEndDrag(PointerEventData&) {
  dragging_ = false;
}

void ScrollView::OnDisable() {
  dragging_ = false;
  velocity_ = 0;
  // Otherwise a drag after re-enabling could measure a speed from a stale position.
  hasPrevious_ = false;
}

void ScrollView::RemapReferences(const CloneMap& map) {
  map.Remap(content);
  map.Remap(viewport);
}

void ScrollView::LateUpdate() {
  if (!content) return;
  const float dt = FrameClock::Current().DeltaTime();
  float x = content->AnchoredPosition().x;
  if (!dragging_ && dt > 0) {
    const float offset = Offset(0);
    if (movement == Movement::Elastic && offset != 0) {
      float speed = velocity_;
      x = SmoothDamp(x, x + offset, speed, elasticity, dt);
      velocity_ = std::abs(speed) < 1 ? 0 : speed;
    } else if (inertia && velocity_ != 0) {
      // The power makes the slowing independent of frame rate: two half-second frames leave the
      // same share as one full second.
      velocity_ *= std::pow(decelerationRate, dt);
      if (std::abs(velocity_) < 1) velocity_ = 0;
      x += velocity_ * dt;
    } else {
      velocity_ = 0;
    }
    if (movement == Movement::Clamped) {
      // Offset expects a move relative to the present position, and x has not been applied yet.
      const float clampOffset = Offset(x - content->AnchoredPosition().x);
      if (clampOffset != 0) velocity_ = 0;
      x += clampOffset;
    }
    SetContentX(x);
  }
  if (dragging_ && inertia && hasPrevious_ && dt > 0) {
    const float measured = (content->AnchoredPosition().x - previousX_) / dt;
    // Blends in a share of the measured speed, a fifth at dt 0.02, so one uneven frame doesn't
    // decide the speed at release.
    velocity_ += (measured - velocity_) * std::min(1.0f, dt * 10);
  }
  // Recorded on frames without a drag too, so a drag's first measurement has a recent position to
  // start from.
  previousX_ = content->AnchoredPosition().x;
  hasPrevious_ = true;
}

}  // namespace engine
