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

Canvas::Canvas(const Canvas& other)
    : Component(other),
      scaleMode(other.scaleMode),
      referenceResolution(other.referenceResolution),
      matchWidthOrHeight(other.matchWidthOrHeight),
      constantScaleFactor(other.constantScaleFactor),
      sortOrder(other.sortOrder),
      platformOverlay(other.platformOverlay) {
  ExistingCanvases().push_back(this);
}

Canvas::~Canvas() {
  std::erase(ExistingCanvases(), this);
}

float Canvas::ScaleFactor() const {
  if (scaleMode == ScaleMode::ConstantPixelSize) return std::max(constantScaleFactor, 1e-4f);
  const Screen& screen = Screen::Current();
  const float ref_w = std::max(referenceResolution.x, 1.0f);
  const float ref_h = std::max(referenceResolution.y, 1.0f);
  const float logW = std::log(float(screen.Width()) / ref_w);
  const float logH = std::log(float(screen.Height()) / ref_h);
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  return std::exp(logW + (logH - logW) * match);
}

Vec2 Canvas::Size() const {
  const Screen& screen = Screen::Current();
  return Vec2(screen.Width(), screen.Height()) / ScaleFactor();
}

void Canvas::OnCreate() {
  rect_ = Object()->GetComponent<RectTransform>();
  if (!rect_) rect_ = Object()->AddComponent<RectTransform>();
  rect_->canvas_ = this;
  ApplyRootLayout();
}

void Canvas::OnDestroy() {
  if (rect_ && rect_->canvas_ == this) rect_->canvas_ = nullptr;
}

void Canvas::ApplyRootLayout() {
  // The rectangle's lower-left corner lands on pixel (0, 0) and one canvas unit spans
  // ScaleFactor() pixels.
  const float s = ScaleFactor();
  Transform& t = GetTransform();
  const Vec2 pivotPixels = Size() * rect_->pivot * s;
  t.SetLocalPosition({pivotPixels.x, pivotPixels.y, 0});
  t.SetLocalRotation(Quat(1, 0, 0, 0));
  t.SetLocalScale({s, s, 1});
}

}  // namespace engine
