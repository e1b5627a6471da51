#include "engine/canvas/rect_transform.h"

#include "engine/canvas/canvas.h"
#include "engine/scene/game_object.h"

namespace engine {

void RectTransform::SetAnchoredPosition(Vec2 p) {
  anchoredPosition_ = p;
  if (Object()) ApplyLayout();
}

Vec2 RectTransform::SizeDelta() const {
  return canvas_ ? canvas_->Size() : sizeDelta_;
}

void RectTransform::SetSizeDelta(Vec2 s) {
  sizeDelta_ = s;
}

void RectTransform::SetOffsetMin(Vec2 offset) {
  const Vec2 change = offset - OffsetMin();
  sizeDelta_ -= change;
  SetAnchoredPosition(anchoredPosition_ + change * (Vec2(1) - pivot));
}

void RectTransform::SetOffsetMax(Vec2 offset) {
  const Vec2 change = offset - OffsetMax();
  sizeDelta_ += change;
  SetAnchoredPosition(anchoredPosition_ + change * pivot);
}

void RectTransform::SetSizeWithCurrentAnchors(bool horizontal, float size) {
  const int axis = horizontal ? 0 : 1;
  const float parent = ParentRect().size[axis];
  sizeDelta_[axis] = size - parent * (anchorMax[axis] - anchorMin[axis]);
}

RectTransform* RectTransform::ParentRectTransform() const {
  GameObject* p = Object() ? Object()->Parent() : nullptr;
  return p ? p->GetComponent<RectTransform>() : nullptr;
}

UiRect RectTransform::ParentRect() const {
  const RectTransform* parent = canvas_ ? nullptr : ParentRectTransform();
  return parent ? parent->Rect() : UiRect{};
}

UiRect RectTransform::Rect() const {
  return canvas_ ? RectWithin({}) : RectWithin(ParentRect());
}

UiRect RectTransform::RectWithin(const UiRect& parent) const {
  const Vec2 size = canvas_ ? canvas_->Size() : parent.size * (anchorMax - anchorMin) + sizeDelta_;
  return {-size * pivot, size};
}

Vec2 RectTransform::LocalPivotPosition() const {
  return LocalPivotPositionWithin(ParentRect());
}

Vec2 RectTransform::LocalPivotPositionWithin(const UiRect& parent) const {
  const Vec2 anchorPoint = anchorMin + (anchorMax - anchorMin) * pivot;
  return parent.min + parent.size * anchorPoint + anchoredPosition_;
}

void RectTransform::ApplyLayout() {
  if (canvas_) {
    canvas_->ApplyRootLayout();
    return;
  }
  ApplyLayoutWithin(ParentRect());
}

void RectTransform::ApplyLayoutWithin(const UiRect& parent) {
  if (canvas_) {
    canvas_->ApplyRootLayout();
    return;
  }
  Transform& t = GetTransform();
  const Vec2 p = LocalPivotPositionWithin(parent);
  t.SetLocalPosition({p.x, p.y, t.LocalPosition().z});
}

void RectTransform::LayoutUpwards() {
  if (RectTransform* parent = canvas_ ? nullptr : ParentRectTransform()) parent->LayoutUpwards();
  ApplyLayout();
}

std::array<Vec2, 4> RectTransform::ScreenCorners() {
  LayoutUpwards();
  const UiRect r = Rect();
  const Mat4 m = GetTransform().LocalToWorld();
  const Vec2 local[4] = {r.min, {r.Max().x, r.min.y}, r.Max(), {r.min.x, r.Max().y}};
  std::array<Vec2, 4> out;
  for (int i = 0; i < 4; ++i) out[i] = Vec2(m * Vec4(local[i], 0, 1));
  return out;
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) {
  LayoutUpwards();
  return Vec2(GetTransform().WorldToLocal() * Vec4(screen, 0, 1));
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) {
  const Vec2 p = ScreenToLocal(screen);
  const UiRect r = Rect();
  return p.x >= r.min.x && p.y >= r.min.y && p.x <= r.Max().x && p.y <= r.Max().y;
}

}  // namespace engine
