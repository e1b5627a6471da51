// Bankshot: starts the app, opens the window, builds the scene and runs the frame loop.

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "engine/canvas/canvas_system.h"
#include "engine/input/fingers.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/app.h"
#include "engine/platform/log.h"
#include "engine/render/device_profile.h"
#include "engine/render/quality_settings.h"
#include "engine/render/ui_frame.h"
#include "engine/render/window.h"
#include "engine/storage/data_folder.h"
#include "src/app/command_line.h"
#include "src/automation/run.h"
#include "src/scene/game_scene.h"
#include "src/screen/supported_shapes.h"

int main(int argc, char** argv) {
  const app::ParsedCommandLine parsed = app::ParseCommandLine(argc, argv);
  if (parsed.exitCode) {
    if (*parsed.exitCode == 0)
      std::fputs(parsed.message.c_str(), stdout);
    else
      std::fprintf(stderr, "bankshot: %s\n", parsed.message.c_str());
    return *parsed.exitCode;
  }
  const app::CommandLine& cl = parsed.options;

  automation::RunOptions automated;
  if (const std::optional<int> stop = automation::ReadRunOptions(cl, automated)) return *stop;

  engine::Log::SetEcho(true);
  engine::Log::SetEchoLevel(cl.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
  engine::App::Options options;
  if (cl.seed) options.seed = *cl.seed;
  engine::App app(options);
  // The folder the player record is kept in, when one is given.
  std::optional<engine::DataFolder> dataFolder;
  if (!cl.dataDir.empty()) dataFolder.emplace(cl.dataDir);
  engine::PhysicsWorld physics(app);
  engine::UiFrame ui;
  engine::QualitySettings quality;
  engine::Fingers fingers;
  engine::CanvasSystem canvas;
  canvas.SetTarget(&ui.list);
  if (cl.device) cl.device->ApplyTo(app.GetScreen());

  std::unique_ptr<engine::Window> window;
  if (!cl.noRender) {
    engine::WindowOptions wo;
    wo.headless = cl.headless;
    wo.device = cl.device;
    wo.minAspect = screen_shapes::kNarrowest;
    wo.maxAspect = screen_shapes::kWidest;
    if (cl.windowWidth > 0) {
      wo.width = cl.windowWidth;
      wo.height = cl.windowHeight;
    }
    std::string error;
    window = engine::Window::Open(wo, error);
    if (!window) {
      std::fprintf(stderr, "bankshot: %s\n", error.c_str());
      return 3;
    }
  }
  // The interface fills the frame's list before the window draws it; touches reach the interface
  // after the window has queued them and the finger layer has taken them in.
  app.AddSystem(&canvas.DrawPhase());
  if (window) app.AddSystem(window.get());
  app.AddSystem(&fingers);
  app.AddSystem(&canvas);

  game_scene::GameScene scene;
  app.LoadScene([&scene](engine::Scene& s) { scene = game_scene::BuildGameScene(s); });

  int status = 0;
  std::optional<automation::Session> session;
  if (automation::Wanted(automated)) {
    session.emplace(app, window.get(), scene, std::move(automated));
    status = session->Run();
  } else if (cl.headless && cl.frames > 0) {
    for (long i = 0; i < cl.frames && !app.QuitRequested(); ++i)
      app.Step(engine::FrameClock::kFixedStep);
  } else {
    app.Run(cl.frames);
  }
  if (!cl.screenshot.empty() && (!window || !window->SaveScreenshot(cl.screenshot))) {
    std::fprintf(stderr, "bankshot: could not write the screenshot %s\n", cl.screenshot.c_str());
    status = 1;
  }
  app.Shutdown();
  if (session) {
    const int dumped = session->Finish();
    if (status == 0) status = dumped;
    session.reset();
  }
  app.RemoveSystem(&canvas);
  app.RemoveSystem(&fingers);
  if (window) app.RemoveSystem(window.get());
  app.RemoveSystem(&canvas.DrawPhase());
  return status;
}
