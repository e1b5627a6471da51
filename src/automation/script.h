#pragma once
// An automation script: a JSON array of steps, run in order on the game's frame loop. Reading
// checks every step before the first frame runs, so a typo costs no frames and names its step.

#include <optional>
#include <string>
#include <vector>

#include "engine/math/math.h"

namespace automation {

// What an "until" step waits for.
enum class Condition {
  StateIntro,
  StatePlaying,
  StateEnd,
  StateDemo,
  InstructionsShowing,
  InstructionsNotShowing,
  BallRising,
  BallFalling,
  BallLanded,
  HoopStill,
  BasketMade,
  BasketSwish,
  GemTaken,
  ScoreAtLeast,
};

// What an "until" step waits for, with the score a "score:N" names.
struct UntilCondition {
  Condition condition = Condition::StateIntro;
  long score = 0;
};

// The condition's text as scripts write it ("state:Playing", "score:5"), or none when there is
// no such one.
std::optional<UntilCondition> ParseCondition(const std::string& text);
std::string ConditionText(const UntilCondition& condition);

enum class Space { World, Screen };

struct Step {
  enum class Kind {
    Press,
    Wait,
    Frames,
    Until,
    FingerDown,
    FingerMove,
    FingerUp,
    Pause,
    Quit,
    ClockMinutes,
    Dump,
    Screenshot,
    Swipe,    // along the ball chooser's middle: point = (from x, to x) in pixels, over seconds
    TapPage,  // a tap on the ball chooser's page number frames
    AdClose,
  };
  Kind kind = Kind::Frames;
  std::string text;    // the step as written (or its start, when long), for messages
  std::string name;    // Press: the button's object name; Dump, Screenshot: the file
  double seconds = 0;  // Wait; Until: the timeout; ClockMinutes: minutes
  long frames = 0;     // Frames; TapPage: the page
  UntilCondition condition;
  engine::Vec2 point{0, 0};  // FingerDown, FingerMove
  Space space = Space::World;
  bool flag = false;  // Pause: true pauses, false resumes
};

struct Script {
  std::vector<Step> steps;
};

// Either the script or a sentence saying what is wrong and where ("step 3 {...}: ...").
struct ScriptReading {
  std::optional<Script> script;
  std::string error;
  bool fileUnreadable = false;  // the file could not be read (missing, too large, a folder)
};

ScriptReading ParseScript(const std::string& json);
// Reads a file (or a pipe the player names) of at most input_limits::kLargestScript bytes.
ScriptReading ReadScriptFile(const std::string& path);

// Why the script cannot run beside the built-in player, or empty: the player draws the lines,
// so a script beside it may wait, press, dump and take screenshots, but not put a finger down.
std::string AutoplayConflict(const Script& script);

// "step 3 {"press":"PlayButton"}" — how messages name a step (counted from 1).
std::string DescribeStep(size_t index, const Step& step);

}  // namespace automation
