#include "src/automation/browser_page.h"

#include <emscripten.h>

#include "engine/render/camera.h"
#include "src/automation/buttons.h"
#include "src/automation/state_dump.h"

namespace browser_page {
namespace {

struct Exposed {
  engine::App* app = nullptr;
  engine::Window* window = nullptr;
  const automation::GameView* view = nullptr;
  std::string dataFolder;
  std::string answer;  // the last answer, alive until the next call
};

Exposed& Page() {
  static Exposed exposed;
  return exposed;
}

const char* Answer(const nlohmann::ordered_json& json) {
  Page().answer = json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  return Page().answer.c_str();
}

// A point of the frame (pixels from the bottom-left) as shares of the page's canvas.
nlohmann::ordered_json OnPage(engine::Vec2 pixels) {
  if (!Page().window) return nullptr;
  const engine::Vec2 at = Page().window->FrameToWindow(pixels);
  return {{"x", at.x}, {"y", at.y}};
}

}  // namespace

Exposure::Exposure(engine::App& app, engine::Window* window, const automation::GameView& view,
                   const std::string& dataFolder) {
  Page() = {&app, window, &view, dataFolder, {}};
}

Exposure::~Exposure() {
  Page() = {};
}

}  // namespace browser_page

// The page's calls (web/page.js wraps them). Each answers JSON text, null when there is no game.
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* bankshot_state_dump() {
  using namespace browser_page;
  if (!Page().app) return "null";
  nlohmann::ordered_json dump =
      automation::MakeStateDump({Page().app, Page().view, Page().dataFolder});
  dump["files"] = automation::DataFolderNames(Page().dataFolder);
  return Answer(dump);
}

EMSCRIPTEN_KEEPALIVE const char* bankshot_button_at(const char* name) {
  using namespace browser_page;
  if (!Page().app) return "null";
  const automation::ButtonLookup found =
      automation::FindPressableButton(Page().app->GetScene(), name);
  if (!found.error.empty()) return Answer({{"error", found.error}});
  return Answer(OnPage(found.found.centre));
}

// The benchmark of a steady frame: runs the live game on by frames frames of the fixed step, at
// once, with the window's drawing or without it (the window leaves the frame meanwhile), and
// answers the milliseconds a frame took.
EMSCRIPTEN_KEEPALIVE double bankshot_bench_frames(int frames, int draw) {
  using namespace browser_page;
  if (!Page().app || frames <= 0) return 0;
  engine::App& app = *Page().app;
  const bool detach = !draw && Page().window;
  if (detach) app.RemoveSystem(Page().window);
  const double started = emscripten_get_now();
  for (int i = 0; i < frames; ++i) app.Step(engine::App::FixedStepSeconds());
  const double elapsed = emscripten_get_now() - started;
  if (detach) app.AddSystem(Page().window);
  return elapsed / frames;
}

EMSCRIPTEN_KEEPALIVE const char* bankshot_world_at(float x, float y) {
  using namespace browser_page;
  engine::Camera* camera = engine::Camera::Main();
  if (!Page().app || !camera) return "null";
  const engine::Vec3 screen = camera->WorldToScreenPoint(Page().view->RulesToWorld({x, y}));
  return Answer(OnPage({screen.x, screen.y}));
}
}
