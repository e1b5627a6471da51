#pragma once
// A screen-space canvas: the root of an interface hierarchy. Its rectangle covers the screen, and
// its scale factor turns canvas units into pixels. With ScaleWithScreenSize the factor follows
// the screen against a reference resolution, blending the width and height ratios in log space:
//   scale = exp(lerp(log(w / refW), log(h / refH), matchWidthOrHeight))
// so 0 keeps the reference width across the screen, 1 the reference height.
//
// A canvas belongs on a root object (it places its own Transform in pixels). Disabling the
// component hides the whole interface below it and stops it catching touches.

#include <vector>

#include "engine/canvas/rect_transform.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace engine {

class Canvas final : public Component {
 public:
  enum class ScaleMode { ScaleWithScreenSize, ConstantPixelSize };
  // How canvas units map to pixels. Set through these, so the rectangles laid out against the
  // canvas know to follow.
  ScaleMode GetScaleMode() const { return scaleMode_; }
  Vec2 ReferenceResolution() const { return referenceResolution_; }
  float MatchWidthOrHeight() const { return matchWidthOrHeight_; }
  float ConstantScaleFactor() const { return constantScaleFactor_; }
  void SetScaleMode(ScaleMode mode);
  void SetReferenceResolution(Vec2 resolution);
  void SetMatchWidthOrHeight(float match);    // set by the scene
  void SetConstantScaleFactor(float factor);  // for ConstantPixelSize
  // Canvases draw in ascending order; the highest catches touches first.
  int sortOrder = 0;
  // Drawn by the platform over the app (a service's banner or sheet) rather than by the app:
  // such canvases come after all of the app's, and a capture of the app's own frame leaves them
  // out.
  bool platformOverlay = false;

  // Pixels per canvas unit, from the screen as it is now.
  float ScaleFactor() const;
  // The canvas's size in canvas units: the screen divided by the scale factor.
  Vec2 Size() const;
  RectTransform* Rect() const { return rect_; }

  // Every canvas that exists, on any object, in no particular order: the canvas system finds
  // its canvases here each frame rather than searching the whole scene.
  static const std::vector<Canvas*>& Existing();

  void OnCreate() override;
  void OnDestroy() override;
  Canvas();
  Canvas(const Canvas& other);
  ~Canvas() override;

 private:
  friend class RectTransform;
  void ApplyRootLayout();
  void NoteScalingChange();
  ScaleMode scaleMode_ = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution_{1080, 1920};
  float matchWidthOrHeight_ = 0;
  float constantScaleFactor_ = 1;
  RectTransform* rect_ = nullptr;
  // The last scale factor and the screen it was computed for: a log and an exp spared.
  mutable int scaledWidth_ = -1, scaledHeight_ = -1;
  mutable float scale_ = 1;
};

}  // namespace engine
