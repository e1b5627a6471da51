#pragma once
// A horizontal scroll view: a finger drags its content sideways inside the viewport (the scroll
// view's own rectangle unless one is set). Released, the content keeps its speed and slows down
// (inertia, by decelerationRate per second), and past an end it springs back within about
// `elasticity` seconds (Elastic) or stops there (Clamped).
//
// The content should be a direct child of the viewport, unscaled, so that its anchored position,
// the velocity and the viewport share canvas units. Drags reach every DragHandler on the scroll
// view's object, so a controller beside it sees the same begin, drag and end.

#include "engine/canvas/pointer_events.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/component.h"

namespace engine {

class CloneMap;

class ScrollView : public Component, public DragHandler {
 public:
  enum class Movement { Unrestricted, Elastic, Clamped };
  RectTransform* content = nullptr;
  RectTransform* viewport = nullptr;  // the scroll view's own rectangle when not set
  Movement movement = Movement::Elastic;
  float elasticity = 0.1f;  // seconds to spring back, roughly
  bool inertia = true;
  // The share of the velocity left after one second of coasting.
  float decelerationRate = 0.135f;

  // 0: the content's left end is in view; 1: its right end.
  float HorizontalNormalizedPosition();
  void SetHorizontalNormalizedPosition(float value);
  // Canvas units per second, positive when the content moves right.
  float Velocity() const { return velocity_; }
  void SetVelocity(float v) { velocity_ = v; }
  bool IsDragging() const { return dragging_; }

  void LateUpdate() override;
  void OnDisable() override;
  void RemapReferences(const CloneMap& map) override;

  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;

 private:
  struct Bounds {
    float min = 0, max = 0;
    float Size() const { return max - min; }
  };
  RectTransform* View() const;
  Bounds ViewBounds() const;
  Bounds ContentBounds() const;
  // How far the content must move to sit within the view, for a content moved by delta.
  float Offset(float delta) const;
  void SetContentX(float x);

  float velocity_ = 0;
  bool dragging_ = false;
  float pointerStart_ = 0;
  float contentStart_ = 0;
  float previousX_ = 0;
  bool hasPrevious_ = false;
};

}  // namespace engine
