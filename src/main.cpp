// Bankshot: reads the command line, has the host build the app and its window, loads the game
// and runs the frame loop.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/log.h"
#include "engine/host/host.h"
#include "engine/render/device_profile.h"
#include "engine/sdk/device_services.h"
#include "engine/storage/data_folder.h"
#include "src/app/app_services.h"
#ifdef __EMSCRIPTEN__
#include "src/automation/browser_page.h"
#endif
#include "src/app/command_line.h"
#include "src/app/game_app.h"
#include "src/automation/run.h"
#include "src/autoplay/demo_lines.h"
#include "src/autoplay/player.h"
#include "src/autoplay/run_report.h"
#include "src/replay/recorder.h"
#include "src/replay/replay_start.h"
#include "src/replay/replayer.h"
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
  // A data folder that cannot be one is said now: playing on would keep nothing.
  if (!cl.dataDir.empty()) {
    const std::string problem = engine::DataFolder::Problem(cl.dataDir);
    if (!problem.empty()) {
      std::fprintf(stderr, "bankshot: --data-dir: %s\n", problem.c_str());
      return 2;
    }
  }
  automation::RunOptions automated;
  // A script is read whole before anything starts, so a mistake in it costs no start-up.
  if (const std::optional<int> stop = automation::ReadRunOptions(cl, automated)) return *stop;
  if (automated.script && !cl.record.empty())
    for (const automation::Step& step : automated.script->steps)
      if (step.kind == automation::Step::Kind::Pause ||
          step.kind == automation::Step::Kind::ClockMinutes) {
        std::fprintf(stderr, "bankshot: --record keeps touches and frames; %s cannot be kept\n",
                     step.text.c_str());
        return 2;
      }
  // A recording is read whole too: what it starts from replaces the command line's defaults.
  std::optional<replay::Recording> recording;
  std::optional<replay::ReplayFolder> replayFolder;
  if (!cl.replay.empty()) {
    std::string problem;
    recording = replay::ReadFile(cl.replay, problem);
    if (recording) replayFolder = replay::ReplayFolder::Prepare(*recording, cl.dataDir, problem);
    if (!recording || !replayFolder) {
      std::fprintf(stderr, "bankshot: %s\n", problem.c_str());
      return 2;
    }
  }

  engine::Log::SetEcho(true);
  engine::Log::SetEchoLevel(cl.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
  engine::HostOptions options = game_app::DefaultHostOptions();
  if (cl.seed) options.app.seed = *cl.seed;
  if (recording) options.app.seed = recording->seed;
  const std::string dataFolder =
      replayFolder ? replayFolder->Path() : app::ChooseDataFolder(cl.dataDir);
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
  if (recording) replay::ApplyScreen(*recording, options.window);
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
  // Demo mode plays with the built-in player's choice of lines.
  autoplay::LendLinesToDemo(scene);
  const automation::GameView view(scene);
#ifdef __EMSCRIPTEN__
  const browser_page::Exposure exposure(host->GetApp(), host->GetWindow(), view, dataFolder);
#endif
  std::optional<replay::Recorder> recorder;
  if (!cl.record.empty())
    recorder.emplace(host->GetApp(), view, replay::StartOf(options, cl.device, dataFolder));

  automated.dataDir = dataFolder;
  automated.autoplay = cl.autoplay;
  int status = 0;
  engine::Window* window = host->GetWindow();
  // The built-in player joins the frame before any run starts; headless, it prints its figures
  // at the end.
  std::optional<autoplay::Player> player;
  std::optional<autoplay::ProgressLine> progress;
  const auto started = std::chrono::steady_clock::now();
  if (cl.autoplay) {
    player.emplace(host->GetApp(), scene, autoplay::PlayerOptions{cl.maxScore, cl.games});
    if (window == nullptr || cl.headless)
      progress.emplace(host->GetApp(), player->GetTally(), cl.games, stderr, cl.quiet);
  }
  std::optional<automation::Session> session;
  if (recording) {
    replay::Replayer replayer(host->GetApp(), view, *recording);
    const replay::ReplayOutcome outcome = replayer.Run();
    const std::string problem = replay::DescribeDivergence(outcome);
    if (!problem.empty()) {
      std::fprintf(stderr, "bankshot: %s\n", problem.c_str());
      status = 4;
    }
    if (!cl.dumpState.empty()) {
      const std::string dumpProblem = automation::WriteJsonFile(
          automation::MakeStateDump({&host->GetApp(), &view, dataFolder}), cl.dumpState);
      if (!dumpProblem.empty() && status == 0) status = 1;
    }
  } else if (automation::Wanted(automated)) {
    session.emplace(host->GetApp(), window, scene, std::move(automated));
    status = session->Run();
  } else if (cl.headless && cl.frames > 0) {
    host->StepFrames(cl.frames);
  } else {
    host->Run(cl.frames);
  }
  if (player && (cl.headless || cl.noRender)) {
    if (progress) progress->Clear();
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    nlohmann::ordered_json line = autoplay::FinalLine(player->GetTally(), host->GetApp(), wall);
    // What the engine held as the first and the last game ended: a long run's leak check.
    if (player->FirstGameEnd())
      line["live"] = {{"first", player->FirstGameEnd()->ToJson()},
                      {"last", player->LastGameEnd()->ToJson()}};
    std::printf("%s\n", line.dump().c_str());
    std::fflush(stdout);
    if (player->Stalled() && status == 0) status = 4;
  }
  if (recorder) {
    const std::string problem = recorder->Finish(cl.record);
    if (!problem.empty()) {
      std::fprintf(stderr, "bankshot: the recording: %s\n", problem.c_str());
      if (status == 0) status = 1;
    }
    recorder.reset();
  }
  // The capture logs why it failed, and the log's errors reach the terminal.
  if (!cl.screenshot.empty() && (!window || !window->SaveScreenshot(cl.screenshot))) status = 1;
  host->GetApp().Shutdown();  // the scene goes while the services it used are still there
  if (session) {
    // The final dump lists the data folder as the quit left it, after the record was saved.
    const int dumped = session->Finish();
    if (status == 0) status = dumped;
    session.reset();
  }
  // The quit's save said why it failed; the run must not end as if the progress were kept.
  if (const engine::DataFolder* folder = engine::DataFolder::TryCurrent();
      folder && !folder->Unsaved().empty() && status == 0)
    status = 1;
  return status;
}
