// Bankshot: reads the command line, has the host build the app and its window, loads the game
// and runs the frame loop.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/host/host.h"
#include "engine/base/log.h"
#include "engine/render/device_profile.h"
#include "src/app/game_app.h"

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

  if (cl.listDevices) {
    std::fputs(engine::DescribeDeviceProfiles().c_str(), stdout);
    return 0;
  }
  const engine::DeviceProfile* device = nullptr;
  if (!cl.device.empty()) {
    device = engine::FindDeviceProfile(cl.device);
    if (!device) {
      std::fprintf(stderr, "bankshot: no device profile named '%s'; --list-devices shows them\n",
                   cl.device.c_str());
      return 2;
    }
  }
  if (cl.noRender && !cl.screenshot.empty()) {
    std::fprintf(stderr, "bankshot: --screenshot needs drawing; drop --no-render\n");
    return 2;
  }

  engine::Log::SetEcho(true);
  engine::HostOptions options = game_app::DefaultHostOptions();
  if (cl.seedGiven) options.app.seed = cl.seed;
  options.app.dataFolder = cl.dataDir;
  options.drawing = cl.noRender   ? engine::HostOptions::Drawing::None
                    : cl.headless ? engine::HostOptions::Drawing::Headless
                                  : engine::HostOptions::Drawing::Window;
  options.window.device = device;
  std::string error;
  std::unique_ptr<engine::Host> host = engine::Host::Create(options, error);
  if (!host) {
    std::fprintf(stderr, "bankshot: %s\n", error.c_str());
    std::fprintf(stderr,
                 "bankshot: drawing needs OpenGL ES 3.0; run with --no-render for game logic "
                 "only, or --headless with SDL_VIDEODRIVER=offscreen\n");
    return 3;
  }
  game_app::LoadGame(*host);

  if (cl.headless && cl.frames > 0)
    host->StepFrames(cl.frames);
  else
    host->Run(cl.frames);
  int status = 0;
  engine::Window* window = host->GetWindow();
  if (!cl.screenshot.empty() && (!window || !window->SaveScreenshot(cl.screenshot))) {
    std::fprintf(stderr, "bankshot: could not write the screenshot %s\n", cl.screenshot.c_str());
    status = 1;
  }
  return status;
}
