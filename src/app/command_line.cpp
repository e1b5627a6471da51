/*
 * Turns argv into options to run with, or into an exit code and a message. CLI11 first fills the
 * options and checks single values; the code after the parse then checks what a validator cannot:
 * combinations of options, the seed's upper limit, device names, the window size and whether
 * output files could be written. The first problem found ends the work through Stop, so one
 * message comes back even when several options are wrong. Printing and exiting are left to the
 * caller.
 */
#include "src/app/command_line.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <limits>
#include <system_error>

#include "engine/render/device_profile.h"
#include "engine/storage/file_store.h"

namespace app {
namespace {

// CLI11's numeric checks print the limits of a double and call a word "not in range"; players
// get the rule instead.
CLI::Validator WholeNumber(long lowest = 0, long highest = std::numeric_limits<long>::max()) {
  return CLI::Validator(
      [lowest, highest](std::string& text) -> std::string {
        long value = 0;
        const char* end = text.data() + text.size();
        // from_chars takes no leading space or plus sign and stops at the first character that is
        // not a digit, so "12a" leaves stop short of end and is refused. A number too big for long
        // sets error.
        const auto [stop, error] = std::from_chars(text.data(), end, value);
        if (text.empty() || error != std::errc() || stop != end || value < lowest ||
            value > highest)
          return "a whole number " +
                 (highest == std::numeric_limits<long>::max()
                      ? "of " + std::to_string(lowest) + " or more"
                      : "from " + std::to_string(lowest) + " to " + std::to_string(highest)) +
                 ", not '" + text + "'";
        // An empty string tells CLI11 that the value passed.
        return "";
      },
      "", "whole number");
}

// "540x960": a window size in points, each side 1 or more.
bool ParseSize(const std::string& text, int& width, int& height) {
  // For "540x960" x is 3: the width is read from the first three characters and the height from
  // the fifth on. Each number must end exactly at its boundary, so "540x960x2" fails at the second
  // x. Width and height may already be changed when this returns false.
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  const char* begin = text.data();
  const char* end = begin + text.size();
  const auto w = std::from_chars(begin, begin + x, width);
  const auto h = std::from_chars(begin + x + 1, end, height);
  constexpr int kMaxSide = 16384;
  return w.ec == std::errc() && w.ptr == begin + x && h.ec == std::errc() && h.ptr == end &&
         width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide;
}

// Starts from a fresh result, so options parsed before the problem do not reach the caller, who
// gets the defaults with exitCode set.
ParsedCommandLine Stop(int code, std::string message) {
  ParsedCommandLine result;
  result.exitCode = code;
  result.message = std::move(message);
  return result;
}

}  // namespace

// One check shared by the recording, the screenshot and the state dump, so all three refuse the
// same paths.
std::string OutputPathProblem(const std::string& path) {
  return engine::file_store::OutputProblem(path);
}

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
  ParsedCommandLine result;
  // A reference into result: CLI11 writes the bound options straight into what is returned, and an
  // option that is not given keeps its default from CommandLine.
  CommandLine& cl = result.options;
  std::string device, windowSize;
  bool listDevices = false;

  CLI::App cli{"Bankshot: draw one line, bounce the ball into the hoop.", "bankshot"};
  cli.add_flag("--headless", cl.headless, "Run without a visible window (offscreen drawing)");
  cli.add_flag("--no-render", cl.noRender, "Skip drawing (pure game logic)");
  cli.add_option("--frames", cl.frames, "Run this many frames, then quit; 0 (default) is no limit")
      ->check(WholeNumber())
      ->type_name("N");
  cli.add_option("--games", cl.games, "Quit after this many games; 0 (default) is no limit")
      ->check(WholeNumber())
      ->type_name("N");
  // Bound to no variable; its text is fetched after the parse, where the 32-bit limit is applied.
  auto* seed = cli.add_option("--seed", "Seed of the random source (a whole number)")
                   ->check(WholeNumber())
                   ->type_name("N");
  cli.add_option("--data-dir", cl.dataDir, "Folder for the player record and screenshots")
      ->type_name("DIR");
  auto* deviceOption = cli.add_option("--device", device,
                                      "Play on the screen of this phone profile (--list-devices)")
                           ->type_name("NAME");
  cli.add_flag("--list-devices", listDevices, "List the phone profiles, then quit");
  auto* windowOption = cli.add_option("--window-size", windowSize,
                                      "Window size in points, WIDTHxHEIGHT (default 540x960)")
                           ->type_name("WxH");
  auto* screenshotOption =
      cli.add_option("--screenshot", cl.screenshot, "Write the last drawn frame to this PNG file")
          ->type_name("FILE");
  cli.add_flag("--autoplay", cl.autoplay, "Let the built-in player draw the lines");
  auto* maxScoreOption =
      cli.add_option("--max-score", cl.maxScore,
                     "With --autoplay: a game that reaches this score is let go (default 60)")
          ->check(WholeNumber(1, std::numeric_limits<int>::max()))
          ->type_name("M");
  auto* quietOption =
      cli.add_flag("--quiet", cl.quiet, "With --autoplay: no progress line on the terminal");
  auto* recordOption =
      cli.add_option("--record", cl.record,
                     "Record the seed, the screen and every input with its frame to this file")
          ->type_name("FILE");
  cli.add_option("--replay", cl.replay,
                 "Play a recording back, frame by frame, and check it goes the same way")
      ->type_name("FILE");
  cli.add_option("--script", cl.script, "Run these automation steps (a JSON array), then quit")
      ->type_name("FILE");
  auto* dumpOption =
      cli.add_option("--dump-state", cl.dumpState, "Write the game's state as JSON at exit")
          ->type_name("FILE");
  cli.add_option("--ads", cl.ads,
                 "What the ad network answers: fill (default), nofill (every request fails) or "
                 "off (no answer at all)")
      ->check(CLI::IsMember({"fill", "nofill", "off"}))
      ->type_name("fill|nofill|off");
  cli.add_option("--leaderboard", cl.leaderboard,
                 "What the leaderboard service answers: ok (default), fail (reports fail) or "
                 "offline (no sign-in)")
      ->check(CLI::IsMember({"ok", "fail", "offline"}))
      ->type_name("ok|fail|offline");
  cli.add_flag("--verbose", cl.verbose, "Show the log's information lines, not only its warnings");

  // CallForHelp is itself a ParseError, so it must be caught first; otherwise --help would end
  // with code 2 instead of 0.
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return Stop(0, cli.help());
  } catch (const CLI::ParseError& e) {
    return Stop(2, std::string(e.what()) + "; --help lists the options");
  }

  // Comes before the checks on combinations, so the list is shown even beside options that would
  // conflict. A value that fails the parse still stops earlier.
  if (listDevices) return Stop(0, engine::DescribeDeviceProfiles());
  if (!cl.replay.empty()) {
    // The recording says what the run starts from and what is played; nothing may change it.
    const char* taken[] = {"--record", "--script",      "--autoplay", "--seed",
                           "--device", "--window-size", "--frames",   "--games"};
    // Uses are counted, not values, so "--frames 0" is refused although 0 is the default. With
    // several conflicts, the first in the array's order is named: "--seed 1 --record f" complains
    // about --record.
    for (const char* name : taken)
      if (cli.count(name) > 0)
        return Stop(2, std::string("--replay plays what was recorded; ") + name +
                           " would change it, drop it");
  }
  // Goes by the option's count, not by its text, so an empty file name reaches the check and is
  // refused there.
  if (recordOption->count() > 0) {
    const std::string problem = OutputPathProblem(cl.record);
    if (!problem.empty())
      return Stop(2, "cannot write the recording '" + cl.record + "': " + problem);
  }
  // The value cannot tell whether the option was given, since 60 may be the default or typed; the
  // count can.
  if (!cl.autoplay && maxScoreOption->count() > 0)
    return Stop(2, "--max-score: only the built-in player stops at a score; add --autoplay");
  if (!cl.autoplay && quietOption->count() > 0)
    return Stop(2, "--quiet: only --autoplay runs show a progress line");
  // Without someone drawing lines the count of games might never be reached and the run would not
  // end. A replay needs no exception here, because --games beside it was refused above.
  if (cl.games > 0 && (cl.headless || cl.noRender) && cl.script.empty() && !cl.autoplay)
    return Stop(2,
                "--games: nobody plays a headless run without a script or the built-in player; "
                "add --script FILE or --autoplay");
  // Without the option cl.seed stays empty, which keeps "no seed" apart from a seed of 0.
  if (seed->count() > 0) {
    const std::string text = seed->as<std::string>();
    unsigned long value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    // The validator lets through anything up to the largest long, so 4294967296 can get this far;
    // without this test the cast below would turn it into 0.
    if (value > 0xffffffffUL)
      return Stop(2, "--seed: a whole number from 0 to 4294967295, not '" + text + "'");
    cl.seed = unsigned(value);
  }
  // Asked for by name, so an empty name is refused like any other unknown one.
  if (deviceOption->count() > 0) {
    cl.device = engine::FindDeviceProfile(device);
    if (!cl.device)
      return Stop(2, "no device profile named '" + device + "'; --list-devices shows them");
  }
  // ParseSize runs only when the option was given; otherwise both sides stay 0, which stands for
  // the default size.
  if (windowOption->count() > 0 && !ParseSize(windowSize, cl.windowWidth, cl.windowHeight))
    return Stop(
        2, "--window-size: WIDTHxHEIGHT with each side from 1 to 16384, not '" + windowSize + "'");
  if (screenshotOption->count() > 0) {
    if (cl.noRender) return Stop(2, "--screenshot needs drawing; drop --no-render");
    // Said now, before the frames are spent, rather than after the run.
    const std::string problem = OutputPathProblem(cl.screenshot);
    if (!problem.empty())
      return Stop(2, "cannot write the screenshot '" + cl.screenshot + "': " + problem);
  }
  if (dumpOption->count() > 0) {
    // Unlike the screenshot, the dump does not need drawing, so --no-render is allowed with it.
    const std::string problem = OutputPathProblem(cl.dumpState);
    if (!problem.empty())
      return Stop(2, "cannot write the state dump '" + cl.dumpState + "': " + problem);
  }
  // exitCode is still unset here, which is how the caller knows to run the game.
  return result;
}

}  // namespace app
