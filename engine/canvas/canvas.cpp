/*
 * Converts the screen size into a canvas scale and applies it to the root transform. ScaleFactor
 * caches its result against the screen size, and the setters drop that cache through
 * NoteScalingChange. OnCreate finds or adds the rectangle that ApplyRootLayout relies on, so it
 * has to come first.
 */
#include "engine/canvas/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/screen.h"
#include "engine/scene/game_object.h"

namespace engine {

namespace {
std::vector<Canvas*>& ExistingCanvases() {
  static std::vector<Canvas*> canvases;
  return canvases;
}
}  // namespace

const std::vector<Canvas*>& Canvas::Existing() {
  return ExistingCanvases();
}

Canvas::Canvas() {
  ExistingCanvases().push_back(this);
}

// rect_ is not copied, because it belongs to the original's object; OnCreate looks up the copy's
// own. The copy must also register itself, as the destructor removes it by address.
Canvas::Canvas(const Canvas& other)
    : Component(other),
      sortOrder(other.sortOrder),
      platformOverlay(other.platformOverlay),
      scaleMode_(other.scaleMode_),
      referenceResolution_(other.referenceResolution_),
      matchWidthOrHeight_(other.matchWidthOrHeight_),
      constantScaleFactor_(other.constantScaleFactor_) {
  ExistingCanvases().push_back(this);
}

Canvas::~Canvas() {
  std::erase(ExistingCanvases(), this);
}

void Canvas::NoteScalingChange() {
  // No screen is -1 wide, so the next ScaleFactor call misses its cache and recomputes.
  scaledWidth_ = scaledHeight_ = -1;
  if (rect_) rect_->NoteChange();
}

void Canvas::SetScaleMode(ScaleMode mode) {
  scaleMode_ = mode;
  NoteScalingChange();
}

void Canvas::SetReferenceResolution(Vec2 resolution) {
  referenceResolution_ = resolution;
  NoteScalingChange();
}

void Canvas::SetMatchWidthOrHeight(float match) {
  matchWidthOrHeight_ = match;
  NoteScalingChange();
}

void Canvas::SetConstantScaleFactor(float factor) {
  constantScaleFactor_ = factor;
  NoteScalingChange();
}

float Canvas::ScaleFactor() const {
  if (scaleMode_ == ScaleMode::ConstantPixelSize) return std::max(constantScaleFactor_, 1e-4f);
  const Screen& screen = Screen::Current();
  if (screen.Width() == scaledWidth_ && screen.Height() == scaledHeight_) return scale_;
  const float ref_w = std::max(referenceResolution_.x, 1.0f);
  const float ref_h = std::max(referenceResolution_.y, 1.0f);
  const float logW = std::log(float(screen.Width()) / ref_w);
  const float logH = std::log(float(screen.Height()) / ref_h);
  const float match = std::clamp(matchWidthOrHeight_, 0.0f, 1.0f);
  // Blending logarithms gives a geometric mean: a 1920x1080 screen against a 960x1080 reference
  // has ratios 2 and 1, so a match of 0.5 yields about 1.41, not 1.5.
  scale_ = std::exp(logW + (logH - logW) * match);
  scaledWidth_ = screen.Width();
  scaledHeight_ = screen.Height();
  return scale_;
}

Vec2 Canvas::Size() const {
  const Screen& screen = Screen::Current();
  return Vec2(screen.Width(), screen.Height()) / ScaleFactor();
}

void Canvas::OnCreate() {
  rect_ = Object()->GetComponent<RectTransform>();
  if (!rect_) rect_ = Object()->AddComponent<RectTransform>();
  rect_->canvas_ = this;
  rect_->NoteChange();
  ApplyRootLayout();
}

void Canvas::OnDestroy() {
  // Another canvas may have claimed the rectangle since, and its link must survive.
  if (rect_ && rect_->canvas_ == this) {
    rect_->canvas_ = nullptr;
    rect_->NoteChange();
  }
}

void Canvas::ApplyRootLayout() {
  // The rectangle's lower-left corner lands on pixel (0, 0) and one canvas unit spans
  // ScaleFactor() pixels.
  const float s = ScaleFactor();
  Transform& t = GetTransform();
  // For a 1920x1080 screen at scale 2 and a pivot of (0.5, 0.5), Size() is 960x540 units, so the
  // pivot lands on pixel (960, 540).
  const Vec2 pivotPixels = Size() * rect_->Pivot() * s;
  t.SetLocalPosition({pivotPixels.x, pivotPixels.y, 0});
  t.SetLocalRotation(Quat(1, 0, 0, 0));
  t.SetLocalScale({s, s, 1});
}

}  // namespace engine
