/*
 * Works out an interface element's rectangle from its parent's and writes the pivot's place into
 * the Transform. A change of size, anchors or pivot only goes through NoteChange: the next Rect
 * recomputes and keeps the result, but the Transform stays as it was until a layout call. A new
 * anchored position alters no rectangle, so it is applied at once. The screen queries read the
 * Transform's matrices and therefore lay out from the root down first.
 */
#include "engine/canvas/rect_transform.h"

#include "engine/canvas/canvas.h"
#include "engine/platform/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

RectTransform::CacheKey RectTransform::CurrentKey() const {
  const Screen* screen = Screen::TryCurrent();
  if (!Object()) return {};
  return {true, GetScene().LayoutStamp(), screen ? screen->Width() : 0,
          screen ? screen->Height() : 0};
}

// The scene's stamp is what reaches the children, whose kept keys hold the old one. Clearing the
// own key covers an element that is not on an object.
void RectTransform::NoteChange() {
  if (Object()) GetScene().NoteLayoutChange();
  cacheKey_ = {};
}

void RectTransform::SetPivot(Vec2 pivot) {
  if (pivot == pivot_) return;
  pivot_ = pivot;
  NoteChange();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  if (min == anchorMin_ && max == anchorMax_) return;
  anchorMin_ = min;
  anchorMax_ = max;
  NoteChange();
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
  anchoredPosition_ = p;
  if (Object()) ApplyLayout();
}

Vec2 RectTransform::SizeDelta() const {
  return canvas_ ? canvas_->Size() : sizeDelta_;
}

void RectTransform::SetSizeDelta(Vec2 s) {
  if (s == sizeDelta_) return;
  sizeDelta_ = s;
  NoteChange();
}

// Moves the lower-left corner and leaves the upper-right one. With pivot 0.5, size 100 and
// position 0 the offsets are -50 and 50; asking for -30 gives change 20, size 80 and position 10,
// hence -30 and 50.
void RectTransform::SetOffsetMin(Vec2 offset) {
  const Vec2 change = offset - OffsetMin();
  SetSizeDelta(sizeDelta_ - change);
  SetAnchoredPosition(anchoredPosition_ + change * (Vec2(1) - pivot_));
}

void RectTransform::SetOffsetMax(Vec2 offset) {
  const Vec2 change = offset - OffsetMax();
  SetSizeDelta(sizeDelta_ + change);
  SetAnchoredPosition(anchoredPosition_ + change * pivot_);
}

void RectTransform::SetSizeWithCurrentAnchors(bool horizontal, float size) {
  const int axis = horizontal ? 0 : 1;
  const float parent = ParentRect().size[axis];
  Vec2 s = sizeDelta_;
  // The anchors' span already supplies part of the size: in a parent 400 wide with anchors 0.25
  // and 0.75 it gives 200, so a size of 250 needs a delta of 50.
  s[axis] = size - parent * (anchorMax_[axis] - anchorMin_[axis]);
  SetSizeDelta(s);
}

RectTransform* RectTransform::ParentRectTransform() const {
  // parent_ is filled in by Rect, so it may be used only under the key Rect stored.
  if (const CacheKey key = CurrentKey(); key.keeps && cacheKey_ == key) return parent_;
  GameObject* p = Object() ? Object()->Parent() : nullptr;
  return p ? p->GetComponent<RectTransform>() : nullptr;
}

UiRect RectTransform::ParentRect() const {
  const RectTransform* parent = canvas_ ? nullptr : ParentRectTransform();
  return parent ? parent->Rect() : UiRect{};
}

UiRect RectTransform::Rect() const {
  const CacheKey key = CurrentKey();
  if (key.keeps && cacheKey_ == key) return rect_;
  GameObject* p = Object() ? Object()->Parent() : nullptr;
  parent_ = canvas_ || !p ? nullptr : p->GetComponent<RectTransform>();
  // The parent's Rect recurses to the root and keeps each result on the way.
  rect_ = canvas_ ? RectWithin({}) : RectWithin(parent_ ? parent_->Rect() : UiRect{});
  cacheKey_ = key;
  return rect_;
}

UiRect RectTransform::RectWithin(const UiRect& parent) const {
  const Vec2 size =
      canvas_ ? canvas_->Size() : parent.size * (anchorMax_ - anchorMin_) + sizeDelta_;
  return {-size * pivot_, size};
}

Vec2 RectTransform::LocalPivotPosition() const {
  return LocalPivotPositionWithin(ParentRect());
}

Vec2 RectTransform::LocalPivotPositionWithin(const UiRect& parent) const {
  const Vec2 anchorPoint = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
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
  // Layout owns x and y only; z stays as set.
  t.SetLocalPosition({p.x, p.y, t.LocalPosition().z});
}

void RectTransform::LayoutUpwards() {
  // Parents go first, since this element's world matrix is built on theirs.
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

// Tests in the element's own space, where the rectangle is upright whatever the rotation. Points
// on the edges count as inside.
bool RectTransform::ContainsScreenPoint(Vec2 screen) {
  const Vec2 p = ScreenToLocal(screen);
  const UiRect r = Rect();
  return p.x >= r.min.x && p.y >= r.min.y && p.x <= r.Max().x && p.y <= r.Max().y;
}

}  // namespace engine
