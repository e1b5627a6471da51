// Bankshot: reads the command line, has the host build the app and its window, loads the game
// and runs the frame loop.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/log.h"
#include "engine/host/host.h"
#include "engine/render/device_profile.h"
#include "engine/sdk/device_services.h"
#include "src/app/app_services.h"
#include "src/app/command_line.h"
#include "src/app/game_app.h"
#include "src/automation/run.h"
#include "src/scene/app_settings.h"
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
  engine::HostOptions options = game_app::DefaultHostOptions();
  if (cl.seed) options.app.seed = *cl.seed;
  const std::string dataFolder = app::ChooseDataFolder(cl.dataDir);
  options.app.dataFolder = dataFolder;
  // Headless runs are silent unless a sound driver is asked for: on a machine without a sound
  // server the mixer's probing would only fill the terminal with the sound library's complaints.
  if (cl.headless) setenv("SDL_AUDIODRIVER", "dummy", /*overwrite=*/0);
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
  // The phone's services, as stand-ins. Headless runs record the links they would open.
  engine::sdk::DeviceServicesOptions so;
  engine::sdk::ParseAdFill(cl.ads, so.ads);
  engine::sdk::ParseLeaderboardMode(cl.leaderboard, so.leaderboard);
  so.dataFolder = dataFolder;
  for (const MyLeaderboard& board : app_settings::Android().Leaderboards)
    so.leaderboardTitles.push_back({board.LeaderboardID, board.Name});
  so.recordUrls = cl.headless;
  // A scripted run waits for the services' answers before each frame: they come at once, so a
  // request is answered on the next frame.
  if (automation::SteppedRun(automated, host->GetWindow()))
    so.adLatencySeconds = so.leaderboardLatencySeconds = 0;
  engine::sdk::DeviceServices deviceServices(so);

  const game_scene::GameScene scene = game_app::LoadGame(*host);

  int status = 0;
  std::optional<automation::Session> session;
  if (automation::Wanted(automated)) {
    session.emplace(host->GetApp(), host->GetWindow(), scene, std::move(automated));
    status = session->Run();
  } else if (cl.headless && cl.frames > 0) {
    host->StepFrames(cl.frames);
  } else {
    host->Run(cl.frames);
  }
  engine::Window* window = host->GetWindow();
  // The capture logs why it failed, and the log's errors reach the terminal.
  if (!cl.screenshot.empty() && (!window || !window->SaveScreenshot(cl.screenshot))) status = 1;
  host->GetApp().Shutdown();  // the scene goes while the services it used are still there
  if (session) {
    // The final dump lists the data folder as the quit left it, after the record was saved.
    const int dumped = session->Finish();
    if (status == 0) status = dumped;
  }
  return status;
}
