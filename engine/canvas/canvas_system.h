#pragma once
// The interface's frame work, as one app system:
//   - in the interface-input phase (after the finger layer has taken in the frame's input) it
//     turns fingers into pointer events for the interface: presses, clicks, drags;
//   - in the interface phase (after the after-every-frame updates, before drawing) it lays out
//     every canvas and fills the frame's UiDrawList, which the renderer then draws.
// SetTarget points the filling at the renderer's own list. Where nothing draws (no window), turn
// fillsDrawList off: the canvases are still laid out every frame, so the game and the hit tests
// see the same places, but no list is filled for nobody.
//
// The interface ray cast returns the graphics under a screen point, topmost first: canvases with
// a higher sort order first, and within a canvas what is drawn later (further down the hierarchy)
// first. A click is a press and release on the same control; once a finger moves past
// dragThreshold pixels over something that can be dragged, the gesture belongs to the drag and the
// control under it no longer clicks.

#include <cstdint>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/service.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/pointer_events.h"
#include "engine/platform/app.h"
#include "engine/render/ui_draw_list.h"

namespace engine {

struct UiRaycastHit {
  GameObject* object = nullptr;
  Graphic* graphic = nullptr;
  int depth = 0;  // drawing order: higher is on top
};

class CanvasSystem : public Service<CanvasSystem>, public AppSystem {
 public:
  CanvasSystem();
  ~CanvasSystem() override;
  CanvasSystem(const CanvasSystem&) = delete;
  CanvasSystem& operator=(const CanvasSystem&) = delete;

  float dragThreshold = 10;  // pixels
  bool fillsDrawList = true;

  // The graphics under a screen point (pixels), topmost first.
  std::vector<UiRaycastHit> RaycastAll(Vec2 screenPoint);
  void RaycastAll(Vec2 screenPoint, std::vector<UiRaycastHit>& out);

  // What the renderer draws this frame; filled in the drawing phase.
  const UiDrawList& DrawList() const { return *target_; }
  // Fill this list instead of the system's own (none: the own list again).
  void SetTarget(UiDrawList* list) { target_ = list ? list : &drawList_; }
  // Lays out every canvas and refills the draw list now, or only lays out with fillsDrawList off
  // (the interface phase calls it). Laying out alone is skipped while nothing it depends on has
  // changed since the last time (the scene's layout stamp and the screen's size): every element
  // is then where it was put. A moved element places itself (SetAnchoredPosition).
  void BuildDrawList();

  FramePhases Phases() const override {
    return {FramePhase::InterfaceInput, FramePhase::Interface};
  }
  void RunPhase(FramePhase phase, App& app) override;

 private:
  struct Pointer {
    int64_t id = 0;
    uint64_t order = 0;  // the finger's touch, so a reused id is a new pointer
    Vec2 position{0, 0}, pressPosition{0, 0};
    Handle<GameObject> pressTarget, dragTarget;
    bool dragging = false;
    bool seen = false;
  };
  struct Drawn {
    Graphic* graphic;
    UiRect rect;
    bool hasRect;
    float alpha;
    float scale;
    Mat4 toScreen;
    bool platform;  // on a platform overlay's canvas
  };
  // Lays out every canvas and hands each active graphic, in drawing order, to
  // visit(const Drawn&, bool catchesTouches); with nullptr for visit, only lays out.
  template <class Visit>
  void LayOut(Visit&& visit);
  void Press(Pointer& p, Finger& f);
  void Move(Pointer& p, Finger& f);
  void Release(Pointer& p, Finger& f);
  PointerEventData Data(const Pointer& p, Finger& f, Vec2 delta) const;
  GameObject* TopHit(Vec2 screen);

  void DispatchPointers();
  // What the last layout alone was made under.
  struct LayoutKey {
    const Scene* scene = nullptr;
    uint64_t stamp = 0;
    int screenWidth = 0, screenHeight = 0;
    friend bool operator==(const LayoutKey&, const LayoutKey&) = default;
  };
  LayoutKey CurrentLayoutKey() const;
  LayoutKey laidOut_;
  UiDrawList drawList_;
  UiDrawList* target_ = &drawList_;
  std::vector<Canvas*> canvases_;  // this frame's, in drawing order
  std::vector<Drawn> drawn_;
  std::vector<Pointer> pointers_;
  std::vector<UiRaycastHit> hits_;
};

}  // namespace engine
