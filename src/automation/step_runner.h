#pragma once
// Runs a script's steps in order on the app's frame loop, one frame at the fixed step each time
// the script lets time pass, so a run is the same on every machine and never waits on a clock.
// Fingers go in through the raw input queue, the way the window's touches do.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/input/finger_injector.h"
#include "engine/platform/app.h"
#include "engine/render/window.h"
#include "src/automation/game_view.h"
#include "src/automation/game_watch.h"
#include "src/automation/script.h"
#include "src/automation/state_dump.h"

namespace automation {

struct RunContext {
  engine::App* app = nullptr;
  engine::Window* window = nullptr;  // none under --no-render
  const GameView* game = nullptr;
  const GameWatch* watch = nullptr;
  DumpSources dump;
  long frameLimit = 0;  // 0: no limit
};

struct RunOutcome {
  // Set when a step could not be done: names the step and says why.
  std::string failure;
  bool Failed() const { return !failure.empty(); }
};

class StepRunner {
 public:
  // From here on the app's wall clock follows the frames (see the constructor).
  explicit StepRunner(const RunContext& context);

  // Runs every step, or stops at the first that cannot be done. The app asking to quit (a quit
  // step, the window closed, the game limit reached) ends the run early without a failure.
  RunOutcome Run(const Script& script);

  // One frame at the fixed step; false once the app wants to quit or the frame limit is spent.
  bool Frame();

 private:
  // Each returns why the step cannot be done, or empty.
  std::string Do(const Step& step);
  std::string Press(const std::string& name);
  std::string WaitFrames(long frames);
  std::string Until(const Step& step);
  std::string Finger(const Step& step);
  std::string Screenshot(const std::string& path);
  std::string Swipe(const Step& step);
  std::string TapPage(long page);
  std::string CloseAdvert();
  // What the watch had counted when an "until" step began.
  struct Counts {
    uint64_t landings = 0, baskets = 0, swishes = 0, gemsTaken = 0;
  };
  Counts CountsNow() const;
  bool Holds(const UntilCondition& condition, const Counts& atStart) const;
  // The point in pixels, or why there is none.
  std::string ToScreen(const Step& step, engine::Vec2& pixels) const;

  RunContext context_;
  engine::FingerInjector fingers_;
  bool fingerDown_ = false;
  engine::Vec2 fingerAt_{0, 0};
  bool frameLimitReached_ = false;
  // Moves the wall clock on by minutes.
  std::function<void(double)> moveClock_;
};

}  // namespace automation
