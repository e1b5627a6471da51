#pragma once
// The ball chooser's carousel, on the scroll view's object: pages one carousel width apart,
// dragged by the scroll view, then glided onto the nearest page once the scroll view's coasting
// has slowed (under 10 canvas units a second); a tap on a page glides to that page, and a touch
// during a glide stops it where it is.
//
// Page i is centred at normalised position i / (n − 1). With one page or none there is nothing to
// travel between: every page number maps to position 0, the one page sits centred, and snapping
// and gliding still run their states through (to position 0), so no position is ever divided by
// zero.

#include "engine/canvas/pointer_events.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/scroll_view.h"
#include "engine/flow/tween.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"

class MyHorizontalScrollSnap : public engine::Component, public engine::DragHandler {
 public:
  enum class MyState {
    Idle = 0,
    Touching = 1,
    Dragging = 2,
    DragEnded = 3,
    ScrollingToNearest = 4,
    ScrollingToTouched = 5,
  };

  MyState myState = MyState::Idle;
  engine::RectTransform* myContent = nullptr;
  int myNumContent = 0;
  engine::ScrollView* myScrollRect = nullptr;
  float myContentWidth = 0;
  engine::Camera* myCamera = nullptr;

  // Called once the pages are built: lays them out and shows page 0.
  void MyStart();
  void DistributePages();
  float MyNormalizedPosition(int target) const;
  void MyMoveTo(int target);
  void MyScrollTo(int target);
  void MyGetTouchedObject();
  void OnValueChanged();
  void MyChangeState(MyState state) { myState = state; }
  // The page nearest the current position (ties to the lower number).
  int MyNearestPage();

  void Update() override;
  void RemapReferences(const engine::CloneMap& map) override;

  void OnBeginDrag(engine::PointerEventData& data) override;
  void OnEndDrag(engine::PointerEventData& data) override;

 private:
  engine::Tween myScrollTween;
};

// A state's name, as the automation interface reports it.
const char* ToString(MyHorizontalScrollSnap::MyState state);
