// Bankshot: starts the app, builds the scene and runs the frame loop.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "engine/physics/physics_world.h"
#include "engine/platform/app.h"
#include "engine/platform/log.h"

namespace {
struct CommandLine {
  bool headless = false;
  bool noRender = false;
  long frames = 0;
  long games = 0;
  unsigned seed = 0;
  bool seedGiven = false;
  std::string dataDir;
  std::string device;
  std::string screenshot;
  bool listDevices = false;
  bool autoplay = false;
};
}  // namespace

int main(int argc, char** argv) {
  CommandLine cl;
  CLI::App cli{"Bankshot: draw one line, bounce the ball into the hoop."};
  cli.add_flag("--headless", cl.headless, "Run without a visible window");
  cli.add_flag("--no-render", cl.noRender, "Skip drawing (pure game logic)");
  cli.add_option("--frames", cl.frames, "Run this many frames, then quit")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--games", cl.games, "Quit after this many games")->check(CLI::NonNegativeNumber);
  auto* seed = cli.add_option("--seed", cl.seed, "Seed of the random source");
  cli.add_option("--data-dir", cl.dataDir, "Folder for the player record and screenshots");
  cli.add_option("--device", cl.device, "Play on the screen of this phone profile");
  cli.add_flag("--list-devices", cl.listDevices, "List the phone profiles");
  cli.add_option("--screenshot", cl.screenshot, "Write the last drawn frame to this PNG");
  cli.add_flag("--autoplay", cl.autoplay, "Let the built-in player draw the lines");
  CLI11_PARSE(cli, argc, argv);
  cl.seedGiven = seed->count() > 0;

  engine::Log::SetEcho(true);
  engine::App::Options options;
  if (cl.seedGiven) options.seed = cl.seed;
  engine::App app(options);
  engine::PhysicsWorld physics(app);
  app.LoadScene([](engine::Scene&) {});

  if (cl.headless && cl.frames > 0) {
    for (long i = 0; i < cl.frames && !app.QuitRequested(); ++i)
      app.Step(engine::FrameClock::kFixedStep);
  } else {
    app.Run(cl.frames);
  }
  app.Shutdown();
  return 0;
}
