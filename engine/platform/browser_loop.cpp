#include "engine/platform/browser_loop.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

#include "engine/platform/app.h"

namespace engine {
namespace {

// Tells the page a frame is done (how long it ran, for its loading screen and its figures), then
// waits for the page's next animation frame.
// JavaScript, as the browser runs it.
// clang-format off
EM_ASYNC_JS(void, WaitForAnimationFrame, (double stepMs), {
  if (Module['onFrame']) Module['onFrame'](stepMs);
  await new Promise(resolve => requestAnimationFrame(resolve));
});
// clang-format on

// A frame longer than this is a page that was hidden or stopped in the debugger, not a slow
// frame: the game carries on as after a pause instead of jumping ahead.
constexpr double kLongestFrameSeconds = 0.25;

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
  App& app = *static_cast<App*>(data);
  // The window's own handling of the platform's "hidden" runs in a frame, and a hidden page has
  // no more frames: this one runs now, with no time passing, so the pause (and its save) happens
  // while the page can still write.
  if (event->hidden) app.Step(0);
  return EM_FALSE;
}

}  // namespace

void RunInBrowser(App& app, long maxFrames) {
  emscripten_set_visibilitychange_callback(&app, EM_FALSE, OnVisibility);
  double last = emscripten_get_now();
  for (long frame = 0; !app.QuitRequested() && (maxFrames <= 0 || frame < maxFrames); ++frame) {
    const double now = emscripten_get_now();
    double dt = frame == 0 ? FrameClock::kFixedStep : (now - last) / 1000.0;
    if (dt > kLongestFrameSeconds) dt = FrameClock::kFixedStep;
    last = now;
    app.Step(float(dt));
    WaitForAnimationFrame(emscripten_get_now() - now);
  }
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
}

}  // namespace engine
