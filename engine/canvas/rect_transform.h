#pragma once
// The rectangle of an interface element, laid out against its parent's rectangle.
//
// Anchors are fractions of the parent's rectangle (0,0 bottom-left, 1,1 top-right). With both
// anchors at one point the element has a fixed size (sizeDelta) and sits anchoredPosition away from
// that point; with anchors apart it stretches with the parent, and sizeDelta is what it adds to
// the anchors' span. The pivot (fractions of the element's own rectangle) is the point that
// anchoredPosition places and that rotation and scale turn about. The offsets are the distances of
// the element's lower-left and upper-right corners from its anchors.
//
// Lengths are canvas units. Layout writes the pivot's place into the object's Transform (local x
// and y), so the Transform's rotation and scale apply as for any object, and the canvas at the
// root maps canvas units to pixels.
//
// The rectangle is computed once and kept until something it depends on may have changed: the
// scene's layout stamp (a size, anchor or pivot set here, a canvas's scaling, the hierarchy, an
// object or component switched on or off) or the screen's size. A query is then a comparison, not
// a walk up to the canvas, and a resize or a parent's change is still seen at once.

#include <array>
#include <cstdint>

#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace engine {

class Canvas;

// A rectangle in an element's own space: x, y of its lower-left corner, width, height.
struct UiRect {
  Vec2 min{0, 0};
  Vec2 size{0, 0};
  Vec2 Max() const { return min + size; }
  Vec2 Center() const { return min + size * 0.5f; }
};

class RectTransform final : public Component {
 public:
  Vec2 AnchorMin() const { return anchorMin_; }
  Vec2 AnchorMax() const { return anchorMax_; }
  Vec2 Pivot() const { return pivot_; }
  void SetPivot(Vec2 pivot);

  Vec2 AnchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(Vec2 p);
  // A canvas root reports the canvas size here.
  Vec2 SizeDelta() const;
  void SetSizeDelta(Vec2 s);
  // Lower-left and upper-right corners relative to their anchors.
  Vec2 OffsetMin() const { return anchoredPosition_ - SizeDelta() * pivot_; }
  Vec2 OffsetMax() const { return anchoredPosition_ + SizeDelta() * (Vec2(1) - pivot_); }
  void SetOffsetMin(Vec2 offset);
  void SetOffsetMax(Vec2 offset);
  // Both anchors at one point, or spread over the whole parent.
  void SetAnchors(Vec2 min, Vec2 max);
  void SetSizeWithCurrentAnchors(bool horizontal, float size);

  // The rectangle in the element's own space (the pivot at the origin).
  UiRect Rect() const;
  // The rectangle of the parent element, or of nothing (zero size) at a root.
  UiRect ParentRect() const;
  // The pivot's place in the parent's space.
  Vec2 LocalPivotPosition() const;
  // Rect and LocalPivotPosition for a caller that has the parent's rectangle at hand (a walk
  // down the hierarchy), sparing the walk up to the root that each of them makes.
  UiRect RectWithin(const UiRect& parent) const;
  Vec2 LocalPivotPositionWithin(const UiRect& parent) const;

  // Corners in pixels from the bottom-left of the screen: bottom-left, bottom-right, top-right,
  // top-left. Lays out this element and its parents first.
  std::array<Vec2, 4> ScreenCorners();
  // Whether a screen point (pixels) lies inside the rectangle, rotation and scale included.
  bool ContainsScreenPoint(Vec2 screen);
  // A screen point in the element's own space (canvas units, the pivot at the origin).
  Vec2 ScreenToLocal(Vec2 screen);
  // Writes the pivot's place into the Transform, from the root down to this element.
  void LayoutUpwards();
  // Writes this element's place into its Transform; parents are assumed laid out.
  void ApplyLayout();
  // The same, with the parent's rectangle given.
  void ApplyLayoutWithin(const UiRect& parent);

  RectTransform* ParentRectTransform() const;

  RectTransform() = default;
  // A copy is laid out by its own parents; a canvas claims its copy again when it is created.
  RectTransform(const RectTransform& other)
      : Component(other),
        anchorMin_(other.anchorMin_),
        anchorMax_(other.anchorMax_),
        pivot_(other.pivot_),
        anchoredPosition_(other.anchoredPosition_),
        sizeDelta_(other.sizeDelta_) {}
  Canvas* DrivingCanvas() const { return canvas_; }

 private:
  friend class Canvas;
  // What the kept rectangle was computed under; none matches a new or copied element.
  struct CacheKey {
    bool keeps = false;  // an element not on an object keeps nothing
    uint64_t stamp = 0;
    int screenWidth = 0, screenHeight = 0;
    friend bool operator==(const CacheKey&, const CacheKey&) = default;
  };
  CacheKey CurrentKey() const;
  // Tells the scene that rectangles may have changed (a size, anchor, pivot or canvas).
  void NoteChange();

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{0, 0};
  Vec2 sizeDelta_{100, 100};
  Canvas* canvas_ = nullptr;  // set when this is a canvas root: the canvas sets size and place
  mutable CacheKey cacheKey_;
  mutable UiRect rect_;
  mutable RectTransform* parent_ = nullptr;  // the parent's rectangle, kept with the same key
};

}  // namespace engine
