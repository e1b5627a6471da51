/*
 * Carries out a script's steps against the running app, one fixed frame at a time. Run hands each
 * step to Do, which returns an empty string or the reason it failed, and the first reason ends the
 * run. Frames pass only through Frame, which refuses once a quit is requested or the frame limit
 * is used up; steps then return early and leave it to Run to tell the two apart. Touches go
 * through fingers_ under a single id, so the steps that tap or swipe by themselves first check
 * that the script's own finger is up.
 */
#include "src/automation/step_runner.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/flow/frame_clock.h"
#include "engine/flow/wall_clock.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/sdk/ad_network.h"
#include "src/automation/buttons.h"
#include "src/automation/services_view.h"

namespace automation {
namespace {

// Touch id of the script's finger; the mouse has its own id, so the two never mix.
constexpr int64_t kFingerId = 1;

// Rounds up, so a wait is not cut short, but forgives a millionth of a frame of division error:
// 60.0000001 frames gives 60, not 61, while 60.5 gives 61. Zero seconds gives 0.
long FramesFor(double seconds) {
  return long(std::ceil(seconds / engine::FrameClock::kFixedStep - 1e-6));
}

std::string PointText(engine::Vec2 p) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.1f, %.1f)", p.x, p.y);
  return text;
}

// Writes 120 as "120", without the trailing zeros of std::to_string.
std::string NumberText(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

}  // namespace

StepRunner::StepRunner(const RunContext& context)
    : context_(context), fingers_(context.app->RawInput()) {
  // The wall clock follows the frames, not the machine, and moves on when a step says so: pacing
  // measured in minutes then behaves the same however fast the run goes.
  struct ClockState {
    // Read once, so from here on the system clock no longer moves the run's time.
    engine::DateTime start = engine::WallClock::SystemNow();
    double extraMinutes = 0;
  };
  // Shared by the two lambdas below, so it lives as long as either does. The source captures the
  // app and not this runner.
  auto clock = std::make_shared<ClockState>();
  engine::App* app = context_.app;
  app->Wall().SetSource([clock, app] {
    // With a start of 12:00:00, 90 seconds of game time and a "clock_minutes" of 5, this gives
    // 12:06:30.
    return clock->start.AddSeconds(app->Clock().Time()).AddMinutes(clock->extraMinutes);
  });
  moveClock_ = [clock](double minutes) { clock->extraMinutes += minutes; };
}

// Returns false when no frame was run. Callers that ignore the result depend on QuitRequested or
// on Run's check of frameLimitReached_.
bool StepRunner::Frame() {
  engine::App& app = *context_.app;
  if (app.QuitRequested()) return false;
  // Compares the app's own frame count, so the limit covers the whole run and not a single step; 0
  // means no limit.
  if (context_.frameLimit > 0 && long(app.Clock().FrameCount()) >= context_.frameLimit) {
    frameLimitReached_ = true;
    return false;
  }
  // The phone's services answer from their own threads; waiting for them here hands every answer
  // to this frame, so a run does not depend on how fast the machine is.
  AwaitServiceAnswers();
  // The same step length that FramesFor divides by, which is what makes seconds in a script come
  // out as frames.
  app.Step(engine::FrameClock::kFixedStep);
  return true;
}

RunOutcome StepRunner::Run(const Script& script) {
  RunOutcome outcome;
  for (size_t i = 0; i < script.steps.size(); ++i) {
    // A quit, whether from a step or from the game, ends the run without a failure; the remaining
    // steps are skipped.
    if (context_.app->QuitRequested()) break;
    const std::string problem = Do(script.steps[i]);
    // Tested before the step's own problem: when frames were refused, a message such as "did not
    // click" would only be a consequence of that.
    if (frameLimitReached_) {
      outcome.failure = DescribeStep(i, script.steps[i]) + ": the frame limit of " +
                        std::to_string(context_.frameLimit) + " frames ran out";
      break;
    }
    if (!problem.empty()) {
      outcome.failure = DescribeStep(i, script.steps[i]) + ": " + problem;
      break;
    }
  }
  return outcome;
}

std::string StepRunner::Do(const Step& step) {
  switch (step.kind) {
    case Step::Kind::Press:
      return Press(step.name);
    case Step::Kind::Wait:
      return WaitFrames(FramesFor(step.seconds));
    case Step::Kind::Frames:
      return WaitFrames(step.frames);
    case Step::Kind::Until:
      return Until(step);
    case Step::Kind::FingerDown:
    case Step::Kind::FingerMove:
    case Step::Kind::FingerUp:
      return Finger(step);
    case Step::Kind::Pause:
      // As the window does on minimise and restore; frames go on, as they do there.
      if (step.flag)
        context_.app->Pause();
      else
        context_.app->Resume();
      return WaitFrames(1);
    case Step::Kind::Quit:
      // Only asks for the quit; Run sees it before the next step.
      context_.app->RequestQuit();
      return "";
    case Step::Kind::ClockMinutes:
      // Runs no frame; the new offset shows the next time the wall clock is read.
      moveClock_(step.seconds);
      return "";
    case Step::Kind::Dump:
      return WriteStateDump(context_.dump, step.name);
    case Step::Kind::Screenshot:
      return Screenshot(step.name);
    case Step::Kind::Swipe:
      return Swipe(step);
    case Step::Kind::TapPage:
      return TapPage(step.frames);
    case Step::Kind::AdClose:
      return CloseAdvert();
  }
  return "unknown step";
}

// An early stop is not reported here, because Run finds out the cause by itself.
std::string StepRunner::WaitFrames(long frames) {
  for (long i = 0; i < frames; ++i)
    if (!Frame()) break;
  return "";
}

// Finds the button, touches its centre for one frame, lifts on the next, and judges by whether the
// button's own click event fired. CloseAdvert uses it as well.
std::string StepRunner::Press(const std::string& name) {
  engine::Scene& scene = context_.app->GetScene();
  const ButtonLookup lookup = FindPressableButton(scene, name);
  if (!lookup.error.empty()) return lookup.error;
  if (fingerDown_) return "the script's finger is still down; lift it first";

  // The click is what counts: a press the interface takes as a drag, or a button that moved away
  // between press and release, did not press it.
  engine::Handle<engine::Button> button(lookup.found.button);
  // On the heap because the listener may outlast this call: it stays attached when the button is
  // gone by the time of removal.
  auto clicked = std::make_shared<bool>(false);
  const auto listener = button->onClick.AddListener([clicked] { *clicked = true; });
  const engine::Vec2 at = lookup.found.centre;
  fingers_.Down(kFingerId, at);
  Frame();
  fingers_.Up(kFingerId, at);
  Frame();
  // The click may have destroyed the button, so the handle is tested before it is used.
  if (button) button->onClick.RemoveListener(listener);
  // The button may itself be the one that quits, and the release frame may not have run, so a
  // missing click proves nothing here.
  if (context_.app->QuitRequested()) return "";
  if (!*clicked)
    return "pressed at " + PointText(at) + " but the button '" + name + "' did not click";
  return "";
}

// The values fill Counts by position, so their order has to follow its members.
StepRunner::Counts StepRunner::CountsNow() const {
  const GameWatch& watch = *context_.watch;
  return {watch.Landings(), watch.Baskets(), watch.Swishes(), watch.GemsTaken()};
}

// State conditions look at this moment and may hold at once. Landings, baskets, swishes and gems
// must have grown since atStart, so with 2 baskets at the start "basket:made" holds from the third
// on.
bool StepRunner::Holds(const UntilCondition& condition, const Counts& atStart) const {
  const GameView& game = *context_.game;
  const GameWatch& watch = *context_.watch;
  switch (condition.condition) {
    case Condition::StateIntro:
      return game.State() == "Intro";
    case Condition::StatePlaying:
      return game.State() == "Playing";
    case Condition::StateEnd:
      return game.State() == "End";
    case Condition::StateDemo:
      return game.State() == "Demo";
    case Condition::InstructionsShowing:
      return game.Instructions() == "Showing";
    case Condition::InstructionsNotShowing:
      return game.Instructions() == "NotShowing";
    case Condition::BallRising:
      return game.FirstBallMotion() == BallMotion::Rising;
    case Condition::BallFalling:
      return game.FirstBallMotion() == BallMotion::Falling;
    case Condition::BallLanded:
      return watch.Landings() > atStart.landings;
    case Condition::HoopStill:
      return watch.HoopStill();
    case Condition::BasketMade:
      return watch.Baskets() > atStart.baskets;
    case Condition::BasketSwish:
      return watch.Swishes() > atStart.swishes;
    case Condition::GemTaken:
      return watch.GemsTaken() > atStart.gemsTaken;
    case Condition::ScoreAtLeast:
      // Compares the whole score, not what was gained during the step.
      return game.Score() >= condition.score;
  }
  return false;
}

// Runs frames until the condition holds or the timeout's worth of them has passed.
std::string StepRunner::Until(const Step& step) {
  // Taken before the first frame, so that an event in that frame counts.
  const Counts atStart = CountsNow();
  const long frames = FramesFor(step.seconds);
  // The test comes before each frame and once more after the last: a timeout of 3 frames gives up
  // to 4 tests, and a timeout of 0 gives one test and no frame.
  for (long i = 0;; ++i) {
    if (Holds(step.condition, atStart)) return "";
    if (i >= frames) break;
    // Not a timeout: Run either reports the frame limit or ends quietly on a quit.
    if (!Frame()) return "";
  }
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%g", step.seconds);
  return std::string("timed out after ") + seconds + " s waiting for " +
         ConditionText(step.condition) + " (the state is " + context_.game->State() +
         ", the score " + std::to_string(context_.game->Score()) + ")";
}

// Screen points are used as given; world points go from the rules' coordinates to the scene's and
// then through the main camera. Returns the reason when the point cannot be used.
std::string StepRunner::ToScreen(const Step& step, engine::Vec2& pixels) const {
  if (step.space == Space::Screen) {
    pixels = step.point;
  } else {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return "there is no main camera to place a world point with";
    const engine::Vec3 screen = camera->WorldToScreenPoint(context_.game->RulesToWorld(step.point));
    // A point that is not in front of the camera has no meaningful pixel, whatever x and y say.
    if (screen.z <= 0) return "the point " + PointText(step.point) + " lies behind the camera";
    pixels = {screen.x, screen.y};
  }
  // Pixels run from 0 up to but not including the size: on a screen 800 wide, 799 is on it and 800
  // is off.
  const engine::Screen& screen = engine::Screen::Current();
  // Down must land on the screen; a finger that is already down may stray off it, as a real one
  // can (the finger layer keeps it at the edge).
  if (step.kind == Step::Kind::FingerDown &&
      (pixels.x < 0 || pixels.y < 0 || pixels.x >= float(screen.Width()) ||
       pixels.y >= float(screen.Height())))
    return "the point " + PointText(step.point) + " is at pixel " + PointText(pixels) +
           ", off the " + std::to_string(screen.Width()) + "x" + std::to_string(screen.Height()) +
           " screen";
  return "";
}

// Keeps touches paired: down only while the finger is up, move and up only while it is down. The
// checks come first, so a refused step leaves both the input and fingerDown_ as they were.
std::string StepRunner::Finger(const Step& step) {
  if (step.kind == Step::Kind::FingerDown && fingerDown_)
    return "the finger is already down; lift it first";
  if (step.kind != Step::Kind::FingerDown && !fingerDown_)
    return "the finger is not down; put it down first";
  // "finger_up" carries no point, so the finger lifts where it was last put.
  engine::Vec2 pixels = fingerAt_;
  if (step.kind != Step::Kind::FingerUp) {
    const std::string problem = ToScreen(step, pixels);
    if (!problem.empty()) return problem;
  }
  switch (step.kind) {
    case Step::Kind::FingerDown:
      fingers_.Down(kFingerId, pixels);
      fingerDown_ = true;
      break;
    case Step::Kind::FingerMove:
      fingers_.Move(kFingerId, pixels);
      break;
    // Do sends only the three finger kinds here, so this is FingerUp.
    default:
      fingers_.Up(kFingerId, pixels);
      fingerDown_ = false;
      break;
  }
  fingerAt_ = pixels;
  // A real finger's events arrive on separate frames; so do the script's.
  Frame();
  return "";
}

// Puts the finger down and lifts it within the one step, so fingerDown_ is left alone. Success is
// measured by how far the chooser scrolled.
std::string StepRunner::Swipe(const Step& step) {
  if (fingerDown_) return "the script's finger is still down; lift it first";
  float y = 0;
  if (!context_.game->ChooserMiddle(y)) return "the ball chooser is not on the screen";
  const engine::Screen& screen = engine::Screen::Current();
  // The step's point holds two columns, so its y becomes the x of the end; the row is the
  // chooser's middle.
  const engine::Vec2 from{step.point.x, y}, to{step.point.y, y};
  // Only the start has to be on the screen; the end may lie beyond its edge.
  if (from.x < 0 || from.x >= float(screen.Width()))
    return "the swipe starts at pixel column " + PointText(from) + ", off the " +
           std::to_string(screen.Width()) + " pixels wide screen";
  // Down, then one move a frame for the swipe's time, then up where it ends.
  const float scrolledAtStart = context_.game->ChooserScrolledPages();
  // At least one move, even when the time rounds to no frames. The whole swipe takes two frames
  // more than this, for the touch and the lift.
  const long moves = std::max(1L, FramesFor(step.seconds));
  fingers_.Down(kFingerId, from);
  Frame();
  for (long i = 1; i <= moves; ++i) {
    // Counting from 1 to moves makes the last move land on the end: from 100 to 300 in 4 moves
    // goes 150, 200, 250, 300.
    fingers_.Move(kFingerId, from + (to - from) * (float(i) / float(moves)));
    Frame();
  }
  fingers_.Up(kFingerId, to);
  Frame();
  // The pages may not have had their frames, so their movement is not judged.
  if (context_.app->QuitRequested()) return "";
  // A finger put down beside the pages drags nothing: say so rather than pass.
  if (std::abs(context_.game->ChooserScrolledPages() - scrolledAtStart) < 0.01f)
    return "swiped from pixel column " + NumberText(from.x) + " to " + NumberText(to.x) +
           " but the ball chooser did not move: no page was under the finger at " + PointText(from);
  return "";
}

// Pages count from 0, so with 5 pages the last is 4. ReadStep has already refused negative
// numbers.
std::string StepRunner::TapPage(long page) {
  if (fingerDown_) return "the script's finger is still down; lift it first";
  const long pages = context_.game->ChooserPages();
  if (page >= pages)
    return "there is no page " + std::to_string(page) + "; the chooser has " +
           std::to_string(pages);
  engine::Vec2 at{0, 0};
  if (!context_.game->PageCentre(size_t(page), at)) return "the ball chooser is not on the screen";
  const engine::Screen& screen = engine::Screen::Current();
  if (at.x < 0 || at.y < 0 || at.x >= float(screen.Width()) || at.y >= float(screen.Height()))
    return "page " + std::to_string(page) + " is at pixel " + PointText(at) +
           ", off the screen: swipe it nearer first";
  fingers_.Down(kFingerId, at);
  Frame();
  fingers_.Up(kFingerId, at);
  Frame();
  // Read straight after the release frame; any state other than this one means the tap did not
  // start a glide to the page.
  if (context_.game->ChooserState() != "ScrollingToTouched")
    return "tapped page " + std::to_string(page) + " at " + PointText(at) +
           " but the chooser did not glide to it (state " + context_.game->ChooserState() + ")";
  return "";
}

// Runs no frame of its own, and needs a window: without one there is nothing to save.
std::string StepRunner::Screenshot(const std::string& path) {
  if (!context_.window) return "screenshots need drawing; run without --no-render";
  if (!context_.window->SaveScreenshot(path))
    return "could not write the screenshot '" + path + "'";
  return "";
}

std::string StepRunner::CloseAdvert() {
  if (!InterstitialShowing()) return "no advert is showing";
  // Its close button, pressed as a player presses it: a button that could not be reached fails.
  const std::string problem = Press(engine::sdk::InterstitialAd::kCloseButtonName);
  if (!problem.empty()) return problem;
  // Press has run its two frames by now, so the advert had the chance to go; a click alone is not
  // taken as proof.
  if (InterstitialShowing()) return "the advert's close button was pressed but the advert stays";
  return "";
}

}  // namespace automation
