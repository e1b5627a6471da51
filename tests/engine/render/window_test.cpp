#include <SDL.h>

#include "engine/render/device_profile.h"
#include "engine/render/driver_leak_guard.h"
#include "engine/render/frame_capture.h"
#include "tests/engine/render/render_fixture.h"

namespace {
using engine::RawPointerEvent;

class WindowTest : public render_test::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    app.LoadScene([](engine::Scene&) {});
    app.Step(0.02f);
  }
  SDL_Event Finger(Uint32 type, SDL_TouchID touch, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
  }
};

TEST_F(WindowTest, FingersArriveInScreenPixelsFromTheBottomLeft) {
  window->HandleEvent(app, Finger(SDL_FINGERDOWN, 7, 3, 0.25f, 0.25f));
  window->HandleEvent(app, Finger(SDL_FINGERMOTION, SDL_MOUSE_TOUCHID, 0, 1.5f, 0.0f));
  window->HandleEvent(app, Finger(SDL_FINGERUP, 7, 3, 0.5f, 1.0f));
  std::vector<RawPointerEvent> got;
  app.RawInput().TakeAll(got);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].kind, RawPointerEvent::Kind::Down);
  EXPECT_EQ(got[0].id, 3);
  EXPECT_FLOAT_EQ(got[0].position.x, kWidth * 0.25f);
  EXPECT_FLOAT_EQ(got[0].position.y, kHeight * 0.75f);
  EXPECT_EQ(got[1].kind, RawPointerEvent::Kind::Move);
  EXPECT_EQ(got[1].id, RawPointerEvent::kMouseId);
  EXPECT_FLOAT_EQ(got[1].position.x, kWidth * 1.5f) << "outside the window is kept, not clamped";
  EXPECT_FLOAT_EQ(got[1].position.y, kHeight);
  EXPECT_EQ(got[2].kind, RawPointerEvent::Kind::Up);
  EXPECT_FLOAT_EQ(got[2].position.y, 0);
}

TEST_F(WindowTest, LifecycleEventsPauseResumeAndQuit) {
  window->HandleEvent(app, WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
  EXPECT_TRUE(app.Paused());
  EXPECT_TRUE(window->Minimised());
  app.Step(0.02f);  // a minimised window draws nothing, and does not fail
  window->HandleEvent(app, WindowEvent(SDL_WINDOWEVENT_RESTORED));
  EXPECT_FALSE(app.Paused());
  SDL_Event bg{};
  bg.type = SDL_APP_DIDENTERBACKGROUND;
  window->HandleEvent(app, bg);
  EXPECT_TRUE(app.Paused());
  bg.type = SDL_APP_DIDENTERFOREGROUND;
  window->HandleEvent(app, bg);
  EXPECT_FALSE(app.Paused());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  window->HandleEvent(app, quit);
  EXPECT_TRUE(app.QuitRequested());
}

TEST_F(WindowTest, TheScreenFollowsTheWindowSize) {
  EXPECT_EQ(app.GetScreen().Width(), kWidth);
  EXPECT_EQ(app.GetScreen().Height(), kHeight);
  window->Resize(120, 100);
  app.Step(0.02f);
  EXPECT_EQ(app.GetScreen().Width(), 120);
  EXPECT_EQ(app.GetScreen().Height(), 100);
  EXPECT_EQ(window->GetRenderer().FrameWidth(), 120);
  window->Resize(1, 1);  // a 1 × 1 window still draws
  app.Step(0.02f);
  EXPECT_EQ(app.GetScreen().Width(), 1);
}

// The app's frame kept for a share is read as it stands, multisampled or not, handed over once,
// and not kept past the frame that asked for it.
TEST_F(WindowTest, TheKeptAppFrameIsTheFrameHandedOverOnceAndNotKeptBeyondIt) {
  engine::Renderer& r = window->GetRenderer();
  std::vector<uint8_t> kept, frame;
  int w = 0, h = 0;
  for (int samples : {0, 4}) {
    SCOPED_TRACE(testing::Message() << samples << " samples");
    r.KeepAppFrame();
    {
      const engine::DriverLeakGuard guard;  // the driver compiles its multisampled programs
      r.RenderFrame(app.GetScene(), nullptr, kWidth, kHeight, samples, kWidth, kHeight);
    }
    ASSERT_TRUE(r.ReadAppFrame(kept, w, h));
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    ASSERT_TRUE(r.ReadFrame(frame, w, h));
    EXPECT_EQ(kept, frame) << "nothing is drawn over it: the kept frame is the frame";
    EXPECT_FALSE(r.ReadAppFrame(kept, w, h)) << "handed over once";
  }
  r.KeepAppFrame();
  app.Step(0.02f);
  app.Step(0.02f);
  EXPECT_FALSE(engine::CaptureAppFrame(kept, w, h)) << "a frame drawn without asking lets it go";
}

// Frames that fill the window's buffer go straight into it, others into the renderer's own target;
// either way every pixel of the frame read back is the frame's, at each size the window takes
// (grown past the size it was opened at, a sliver, 1 × 1) and as frames move between the two. The
// offscreen driver's buffer keeps the size it was opened at: frames of another size go through
// the target.
TEST(WindowFrames, EveryPixelReadIsTheFramesAtEverySizeTheWindowTakes) {
  engine::App app;
  engine::WindowOptions o;
  o.headless = true;
  o.width = 90;
  o.height = 160;
  o.minAspect = 9.0f / 21;
  o.maxAspect = 0.75f;
  std::string error;
  auto window = engine::Window::Open(o, error);
  ASSERT_TRUE(window) << error;
  app.AddSystem(window.get());
  app.LoadScene([](engine::Scene&) {});  // no camera: the frame is the renderer's clear colour
  struct Case {
    int width, height;   // the window's
    bool intoWindow;     // the frame fills it
    int frameW, frameH;  // the Screen's
  };
  const Case cases[] = {
      {90, 160, true, 90, 160},    {240, 320, false, 240, 320}, {160, 90, false, 68, 90},
      {300, 400, false, 300, 400}, {1, 1, false, 1, 1},         {30, 200, false, 30, 70},
      {90, 160, true, 90, 160},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    window->Resize(c.width, c.height);
    app.Step(0.02f);
    engine::Renderer& r = window->GetRenderer();
    EXPECT_EQ(r.LastFrameInWindow(), c.intoWindow);
    std::vector<uint8_t> rgb;
    int w = 0, h = 0;
    ASSERT_TRUE(engine::CaptureFrame(rgb, w, h));
    ASSERT_EQ(w, c.frameW);
    ASSERT_EQ(h, c.frameH);
    int wrong = 0;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
      if (std::abs(rgb[i] - 20) > 2 || std::abs(rgb[i + 1] - 26) > 2 ||
          std::abs(rgb[i + 2] - 36) > 2)
        ++wrong;
    EXPECT_EQ(wrong, 0) << "pixels of the frame that are not its clear colour";
  }
  app.Shutdown();
  app.RemoveSystem(window.get());
}

// Beyond the supported shapes the Screen takes the nearest one and the frame sits centred in the
// window, fingers mapped into it.
TEST(WindowShapes, AWindowBeyondTheShapesLetterboxesTheNearestOne) {
  engine::App app;
  engine::WindowOptions o;
  o.headless = true;
  o.width = 160;
  o.height = 90;
  o.minAspect = 9.0f / 21;
  o.maxAspect = 0.75f;
  std::string error;
  auto window = engine::Window::Open(o, error);
  ASSERT_TRUE(window) << error;
  app.AddSystem(window.get());
  app.LoadScene([](engine::Scene&) {});
  app.Step(0.02f);
  EXPECT_EQ(app.GetScreen().Width(), 68) << "landscape: the widest shape, 3:4, full height";
  EXPECT_EQ(app.GetScreen().Height(), 90);
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.x = 0.5f;
  e.tfinger.y = 0.5f;
  window->HandleEvent(app, e);
  std::vector<engine::RawPointerEvent> got;
  app.RawInput().TakeAll(got);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_FLOAT_EQ(got[0].position.x, 34) << "the window's centre is the frame's";
  EXPECT_FLOAT_EQ(got[0].position.y, 45);

  window->Resize(30, 200);
  app.Step(0.02f);
  EXPECT_EQ(app.GetScreen().Width(), 30) << "a sliver: the narrowest shape, full width";
  EXPECT_EQ(app.GetScreen().Height(), 70);
  window->Resize(60, 100);  // within the shapes: all of the window
  app.Step(0.02f);
  EXPECT_EQ(app.GetScreen().Width(), 60);
  EXPECT_EQ(app.GetScreen().Height(), 100);
  app.Shutdown();
  app.RemoveSystem(window.get());
}

// A phone's hidden window made smaller for speed: the Screen, the drawn frame and the fingers
// still have the phone's full size.
TEST(WindowShapes, AShrunkHiddenWindowKeepsThePhonesScreenFrameAndFingers) {
  engine::App app;
  engine::WindowOptions o;
  o.headless = true;
  o.device = engine::FindDeviceProfile("pixel-7");
  ASSERT_NE(o.device, nullptr);
  o.hiddenShrink = 4;
  std::string error;
  auto window = engine::Window::Open(o, error);
  ASSERT_TRUE(window) << error;
  int dw = 0, dh = 0;
  SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &dw, &dh);
  EXPECT_EQ(dw, o.device->width / 4) << "the window shrinks";
  EXPECT_EQ(dh, o.device->height / 4);
  app.AddSystem(window.get());
  app.LoadScene([](engine::Scene&) {});
  app.Step(0.02f);
  EXPECT_EQ(app.GetScreen().Width(), o.device->width);
  EXPECT_EQ(app.GetScreen().Height(), o.device->height);
  std::vector<uint8_t> rgb;
  int w = 0, h = 0;
  ASSERT_TRUE(engine::CaptureFrame(rgb, w, h));
  EXPECT_EQ(w, o.device->width) << "the frame is drawn at the phone's size";
  EXPECT_EQ(h, o.device->height);
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.x = 0.25f;
  e.tfinger.y = 0.75f;
  window->HandleEvent(app, e);
  std::vector<engine::RawPointerEvent> got;
  app.RawInput().TakeAll(got);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_NEAR(got[0].position.x, o.device->width * 0.25f, 1) << "fingers in the phone's pixels";
  EXPECT_NEAR(got[0].position.y, o.device->height * 0.25f, 1) << "from the bottom";
  app.Shutdown();
  app.RemoveSystem(window.get());
}

}  // namespace
