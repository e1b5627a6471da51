#pragma once
// A headless interface: the app with the finger layer and the canvas system, one canvas over a
// screen of the given size, scripted fingers, and makers for elements.

#include <memory>
#include <string>

#include "engine/canvas/button.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/input/finger_injector.h"
#include "engine/input/fingers.h"
#include "engine/platform/app.h"

namespace test_support {

constexpr float kFrame = 1.0f / 60;

class UiHarness {
 public:
  explicit UiHarness(int width = 1080, int height = 1920, float dpi = 420)
      : injector(app.RawInput()) {
    app.AddSystem(&fingers);
    app.AddSystem(&canvasSystem);
    app.GetScreen().Set(width, height, dpi);
  }

  // Builds the scene with a canvas at its root; build receives the scene and the canvas object.
  template <class Build>
  void Load(Build&& build, float match = 0) {
    app.LoadScene([&](engine::Scene& s) {
      canvasObject = s.CreateObject("Canvas");
      canvas = canvasObject->AddComponent<engine::Canvas>();
      canvas->SetMatchWidthOrHeight(match);
      build(s);
    });
  }

  // An element with a fixed size, anchored at its parent's centre, pivot in the middle.
  engine::RectTransform* Element(const std::string& name, engine::GameObject* parent,
                                 engine::Vec2 position, engine::Vec2 size) {
    engine::GameObject* o = app.GetScene().CreateObject(name, parent ? parent : canvasObject);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    return rt;
  }
  engine::Image* ImageAt(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                         engine::Vec2 size) {
    return Element(name, parent, position, size)->Object()->AddComponent<engine::Image>();
  }
  engine::Button* ButtonAt(const std::string& name, engine::GameObject* parent,
                           engine::Vec2 position, engine::Vec2 size) {
    return ImageAt(name, parent, position, size)->Object()->AddComponent<engine::Button>();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) app.Step(kFrame);
  }
  // One finger down, then up a frame later, at a pixel position.
  void Tap(engine::Vec2 at, int64_t id = 1) {
    injector.Down(id, at);
    Step();
    injector.Up(id, at);
    Step();
  }
  // Down at from, moved in equal steps (one per frame) to to, then lifted there.
  void Swipe(engine::Vec2 from, engine::Vec2 to, int steps, int64_t id = 1) {
    injector.Down(id, from);
    Step();
    for (int i = 1; i <= steps; ++i) {
      injector.Move(id, from + (to - from) * (float(i) / float(steps)));
      Step();
    }
    injector.Up(id, to);
    Step();
  }

  engine::App app;
  engine::Fingers fingers;
  engine::CanvasSystem canvasSystem;
  engine::FingerInjector injector;
  engine::GameObject* canvasObject = nullptr;
  engine::Canvas* canvas = nullptr;
};

}  // namespace test_support
