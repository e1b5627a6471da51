// Bankshot: reads the command line, has the host build the app and its window, loads the game
// and runs the frame loop.

#include <cstdio>
#include <memory>
#include <string>

#include "engine/host/host.h"
#include "engine/platform/log.h"
#include "engine/render/device_profile.h"
#include "src/app/app_services.h"
#include "src/app/command_line.h"
#include "src/app/game_app.h"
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

  engine::Log::SetEcho(true);
  engine::Log::SetEchoLevel(cl.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
  engine::HostOptions options = game_app::DefaultHostOptions();
  if (cl.seed) options.app.seed = *cl.seed;
  const std::string dataFolder = app::ChooseDataFolder(cl.dataDir);
  options.app.dataFolder = dataFolder;
  app::AppServices services(dataFolder);  // outlives the host: its shut-down saves the record
  options.drawing = cl.noRender   ? engine::HostOptions::Drawing::None
                    : cl.headless ? engine::HostOptions::Drawing::Headless
                                  : engine::HostOptions::Drawing::Window;
  options.window.device = cl.device;
  options.window.minAspect = screen_shapes::kNarrowest;
  options.window.maxAspect = screen_shapes::kWidest;
  if (cl.windowWidth > 0) {
    options.window.width = cl.windowWidth;
    options.window.height = cl.windowHeight;
  }
  std::string error;
  std::unique_ptr<engine::Host> host = engine::Host::Create(options, error);
  if (!host) {
    std::fprintf(stderr, "bankshot: %s\n", error.c_str());
    return 3;
  }
  services.Attach(host->GetApp());
  game_app::LoadGame(*host);

  if (cl.headless && cl.frames > 0)
    host->StepFrames(cl.frames);
  else
    host->Run(cl.frames);
  int status = 0;
  engine::Window* window = host->GetWindow();
  // The capture logs why it failed, and the log's errors reach the terminal.
  if (!cl.screenshot.empty() && (!window || !window->SaveScreenshot(cl.screenshot))) status = 1;
  return status;
}
