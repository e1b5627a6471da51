/*
 * Turns a script's JSON text into checked steps, or into one sentence about the first thing wrong.
 * ReadScriptFile loads the bytes and passes them to ParseScript, which tests the nesting, parses,
 * and gives each array element to ReadStep. ReadStep chooses the action by the member present and
 * takes its values through small typed readers that throw StepError; ParseScript catches that and
 * puts the step's number and text in front. The condition names live in one table, read in both
 * directions, so what parses is also what messages print.
 */
#include "src/automation/script.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <string_view>

#include "engine/storage/file_store.h"
#include "src/core/input_limits.h"

namespace automation {
namespace {

// Ordered, so a step quoted in a message reads as it was written.
using json = nlohmann::ordered_json;

// A row ties a condition to its spelling in scripts. ParseCondition, ConditionText and
// ConditionList all walk the same rows.
struct ConditionName {
  Condition condition;
  const char* text;
};
// ScoreAtLeast has no row because it carries a number; the three functions that read this table
// each treat it apart.
constexpr ConditionName kConditions[] = {
    {Condition::StateIntro, "state:Intro"},
    {Condition::StatePlaying, "state:Playing"},
    {Condition::StateEnd, "state:End"},
    {Condition::StateDemo, "state:Demo"},
    {Condition::InstructionsShowing, "instructions:Showing"},
    {Condition::InstructionsNotShowing, "instructions:NotShowing"},
    {Condition::BallRising, "ball:rising"},
    {Condition::BallFalling, "ball:falling"},
    {Condition::BallLanded, "ball:landed"},
    {Condition::HoopStill, "hoop:still"},
    {Condition::BasketMade, "basket:made"},
    {Condition::BasketSwish, "basket:swish"},
    {Condition::GemTaken, "gem:taken"},
};
// "score:N": the score is N or more (a swish adds two, so it may step over N itself).
constexpr const char kScorePrefix[] = "score:";
// Inclusive, and seven digits long: ParseCondition's length test relies on that, so a longer limit
// needs both changed.
constexpr long kHighestScore = 1000000;

// Joins the names for the message about an unknown condition; the separator is left out while the
// list is still empty.
std::string ConditionList() {
  std::string list;
  for (const ConditionName& c : kConditions)
    list += (list.empty() ? "" : ", ") + std::string(c.text);
  return list + ", score:N";
}

// A bad step: says which member is wrong and how it should read.
struct StepError {
  // Holds no step number, since the readers do not know it; ParseScript adds it.
  std::string what;
};

// The key must be present: at() would otherwise throw the JSON library's own exception, which the
// StepError handler in ParseScript does not catch. The minimum itself is accepted, so "timeout": 0
// passes.
double Number(const json& step, const char* key, double minimum) {
  const json& v = step.at(key);
  if (!v.is_number()) throw StepError{std::string("\"") + key + "\" must be a number"};
  const double value = v.get<double>();
  if (!std::isfinite(value) || value < minimum)
    throw StepError{std::string("\"") + key + "\" must be a number of " +
                    (minimum == 0 ? "0" : std::to_string(minimum)) + " or more"};
  return value;
}

// Game time in seconds; the cap keeps a frame count from overflowing and is far beyond any run.
double Seconds(const json& step, const char* key) {
  constexpr double kMostSeconds = 1e7;
  const double value = Number(step, key, 0);
  if (value > kMostSeconds)
    throw StepError{std::string("\"") + key + "\" must be at most 10000000 seconds"};
  return value;
}

// Refuses an empty string as well as a wrong type, so a button or file name that reaches the
// runner has at least one character.
std::string Text(const json& step, const char* key) {
  const json& v = step.at(key);
  if (!v.is_string() || v.get<std::string>().empty())
    throw StepError{std::string("\"") + key + "\" must be a non-empty string"};
  return v.get<std::string>();
}

// Takes JSON true and false only; 1 or "true" is refused rather than converted.
bool Flag(const json& step, const char* key) {
  const json& v = step.at(key);
  if (!v.is_boolean()) throw StepError{std::string("\"") + key + "\" must be true or false"};
  return v.get<bool>();
}

// The range is tested on the doubles, before the narrowing: converting a value outside float's
// range is undefined behaviour.
engine::Vec2 Point(const json& step, const char* key) {
  const json& v = step.at(key);
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
    throw StepError{std::string("\"") + key + "\" must be [X, Y] with two numbers"};
  const double x = v[0].get<double>(), y = v[1].get<double>();
  // Far beyond any screen or playfield, and beyond what a float holds.
  constexpr double kFarthest = 1e6;
  // Written as a negated <= so that a NaN, which fails every comparison, would be refused too.
  if (!(std::fabs(x) <= kFarthest) || !(std::fabs(y) <= kFarthest))
    throw StepError{std::string("\"") + key + "\" must hold numbers within ±1000000"};
  return {float(x), float(y)};
}

// The members a step may carry besides its action: anything else is a typo worth a message.
void AllowOnly(const json& step, std::initializer_list<const char*> allowed) {
  // For {"press": "A", "wait": 1} the press branch allows only "press", so the loop stops at
  // "wait" and names it.
  for (auto it = step.begin(); it != step.end(); ++it) {
    bool known = false;
    for (const char* a : allowed) known = known || it.key() == a;
    if (!known)
      throw StepError{"\"" + it.key() + "\" does not belong in this step (one action per step)"};
  }
}

// The first matching branch decides the action, and each branch ends with AllowOnly, which is what
// refuses a second action in the same step. Values are checked before that, so a bad value is
// reported ahead of a stray member. A new action needs its own AllowOnly call, or typos beside it
// would pass unnoticed.
Step ReadStep(const json& j) {
  if (!j.is_object()) throw StepError{"a step must be a JSON object such as {\"frames\": 10}"};
  Step s;
  if (j.contains("press")) {
    s.kind = Step::Kind::Press;
    s.name = Text(j, "press");
    AllowOnly(j, {"press"});
  } else if (j.contains("wait")) {
    s.kind = Step::Kind::Wait;
    s.seconds = Seconds(j, "wait");
    AllowOnly(j, {"wait"});
  } else if (j.contains("frames")) {
    s.kind = Step::Kind::Frames;
    const double n = Number(j, "frames", 0);
    // 10 and 10.0 pass, 2.5 does not. The cap also keeps the cast below in range where long has 32
    // bits.
    if (n != std::floor(n) || n > 1e9) throw StepError{"\"frames\" must be a whole number"};
    s.frames = long(n);
    AllowOnly(j, {"frames"});
  } else if (j.contains("until")) {
    s.kind = Step::Kind::Until;
    const std::string text = Text(j, "until");
    const std::optional<UntilCondition> c = ParseCondition(text);
    if (!c) throw StepError{"no condition \"" + text + "\"; the conditions are " + ConditionList()};
    s.condition = *c;
    // The timeout is compulsory, so an "until" has a bound on its frames even when its condition
    // never comes true.
    if (!j.contains("timeout")) throw StepError{"\"until\" needs a \"timeout\" in seconds"};
    s.seconds = Seconds(j, "timeout");
    AllowOnly(j, {"until", "timeout"});
  } else if (j.contains("finger_down") || j.contains("finger_move")) {
    // With both members present, down wins here and AllowOnly then refuses "finger_move".
    const bool down = j.contains("finger_down");
    s.kind = down ? Step::Kind::FingerDown : Step::Kind::FingerMove;
    s.point = Point(j, down ? "finger_down" : "finger_move");
    if (j.contains("space")) {
      // "world" needs no assignment, as it is the default of Step::space.
      const std::string space = Text(j, "space");
      if (space == "screen")
        s.space = Space::Screen;
      else if (space != "world")
        throw StepError{"\"space\" is \"world\" (the default) or \"screen\", not \"" + space +
                        "\""};
    }
    AllowOnly(j, {down ? "finger_down" : "finger_move", "space"});
  } else if (j.contains("finger_up")) {
    s.kind = Step::Kind::FingerUp;
    // false is refused because the step has only one meaning; nothing is stored in flag.
    if (!Flag(j, "finger_up")) throw StepError{"\"finger_up\" takes true"};
    AllowOnly(j, {"finger_up"});
  } else if (j.contains("pause")) {
    s.kind = Step::Kind::Pause;
    s.flag = Flag(j, "pause");
    AllowOnly(j, {"pause"});
  } else if (j.contains("quit")) {
    s.kind = Step::Kind::Quit;
    if (!Flag(j, "quit")) throw StepError{"\"quit\" takes true"};
    AllowOnly(j, {"quit"});
  } else if (j.contains("clock_minutes")) {
    s.kind = Step::Kind::ClockMinutes;
    // The minimum of 0 means a script can move the wall clock forward but not back.
    s.seconds = Number(j, "clock_minutes", 0);
    if (s.seconds > 1e7) throw StepError{"\"clock_minutes\" must be at most 10000000"};
    AllowOnly(j, {"clock_minutes"});
  } else if (j.contains("dump")) {
    s.kind = Step::Kind::Dump;
    s.name = Text(j, "dump");
    AllowOnly(j, {"dump"});
  } else if (j.contains("screenshot")) {
    s.kind = Step::Kind::Screenshot;
    s.name = Text(j, "screenshot");
    AllowOnly(j, {"screenshot"});
  } else if (j.contains("swipe")) {
    s.kind = Step::Kind::Swipe;
    const json& v = j.at("swipe");
    // The order of the tests matters: size before indexing, and is_number before get, which would
    // throw a type error on a string.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number() ||
        !(std::fabs(v[0].get<double>()) <= 1e6) || !(std::fabs(v[1].get<double>()) <= 1e6))
      throw StepError{"\"swipe\" must be [FROM_X, TO_X]: two pixel columns within ±1000000"};
    // Both numbers are columns: x is where the swipe starts and y where it ends. The row is found
    // only when the step runs.
    s.point = {float(v[0].get<double>()), float(v[1].get<double>())};
    if (!j.contains("seconds")) throw StepError{"\"swipe\" needs \"seconds\", how long it takes"};
    // Number lets 0 through, so the test below has to refuse it.
    s.seconds = Number(j, "seconds", 0);
    // One move a frame: a finger held on the chooser for minutes is no swipe.
    if (s.seconds <= 0 || s.seconds > 60)
      throw StepError{"\"seconds\" must be more than 0 and at most 60"};
    AllowOnly(j, {"swipe", "seconds"});
  } else if (j.contains("tap_page")) {
    s.kind = Step::Kind::TapPage;
    const double n = Number(j, "tap_page", 0);
    // Only the form is checked here; whether the chooser has such a page is known when the step
    // runs.
    if (n != std::floor(n) || n > 1e6) throw StepError{"\"tap_page\" must be a page number"};
    s.frames = long(n);
    AllowOnly(j, {"tap_page"});
  } else if (j.contains("ad")) {
    s.kind = Step::Kind::AdClose;
    if (Text(j, "ad") != "close") throw StepError{"\"ad\" takes \"close\""};
    AllowOnly(j, {"ad"});
  } else {
    // An empty object and a misspelt action such as {"pres": "A"} both end here.
    throw StepError{
        "no action; a step is one of press, wait, frames, until, finger_down, finger_move, "
        "finger_up, pause, quit, clock_minutes, dump, screenshot, swipe, tap_page, ad"};
  }
  return s;
}

// Leaves script unset, which is how callers tell a failure from a script with no steps.
ScriptReading Failed(std::string error) {
  ScriptReading r;
  r.error = std::move(error);
  return r;
}

}  // namespace

// Names must match exactly, including case. "score:5" gives ScoreAtLeast with 5, while "score:"
// and "score:-1" give none, the first for want of a digit, the second because '-' is not one.
std::optional<UntilCondition> ParseCondition(const std::string& text) {
  for (const ConditionName& c : kConditions)
    if (text == c.text) return UntilCondition{c.condition, 0};
  const std::string_view prefix = kScorePrefix;
  // At most seven digits are let in, so the sum stays at or below 9999999 and cannot overflow a
  // long. "score:1000001" passes this test and is refused by the limit after the loop.
  if (text.size() > prefix.size() && text.size() <= prefix.size() + 7 &&
      text.compare(0, prefix.size(), prefix) == 0) {
    long score = 0;
    // For "score:42" the value goes 0, 4, 42.
    for (size_t i = prefix.size(); i < text.size(); ++i) {
      if (text[i] < '0' || text[i] > '9') return std::nullopt;
      score = score * 10 + (text[i] - '0');
    }
    if (score <= kHighestScore) return UntilCondition{Condition::ScoreAtLeast, score};
  }
  return std::nullopt;
}

// The reverse of ParseCondition: a score of 5 gives "score:5", which parses back to the same
// condition.
std::string ConditionText(const UntilCondition& condition) {
  if (condition.condition == Condition::ScoreAtLeast)
    return kScorePrefix + std::to_string(condition.score);
  for (const ConditionName& c : kConditions)
    if (c.condition == condition.condition) return c.text;
  // Reached only by a condition that has no row in the table.
  return "?";
}

std::string DescribeStep(size_t index, const Step& step) {
  return "step " + std::to_string(index + 1) + " " + step.text;
}

// Looks only for the three finger kinds and reports the first one found, naming it as other
// messages do.
std::string AutoplayConflict(const Script& script) {
  for (size_t i = 0; i < script.steps.size(); ++i) {
    const Step::Kind kind = script.steps[i].kind;
    if (kind == Step::Kind::FingerDown || kind == Step::Kind::FingerMove ||
        kind == Step::Kind::FingerUp)
      return DescribeStep(i, script.steps[i]) +
             ": with --autoplay the built-in player draws the lines; a finger of the script's "
             "would draw over them";
  }
  return "";
}

// Stops at the first bad step and then returns no script at all, never the steps read so far. An
// empty array is a valid script with no steps.
ScriptReading ParseScript(const std::string& text) {
  // Before parsing: a value nested thousands deep would exhaust the stack of any walk over it.
  if (const std::string problem = input_limits::NestingProblem(text); !problem.empty())
    return Failed("not a script: " + problem);
  json document;
  try {
    document = json::parse(text);
  } catch (const json::exception& e) {  // a syntax error, or a number beyond a double's range
    // The parser quotes the token it stopped at, which may be a whole long string.
    return Failed("not valid JSON: " +
                  input_limits::Excerpt(e.what(), 4 * input_limits::kExcerptBytes));
  }
  if (!document.is_array())
    return Failed("a script is a JSON array of steps, such as [{\"press\": \"PlayButton\"}]");
  Script script;
  for (size_t i = 0; i < document.size(); ++i) {
    // Taken before the step is read, so the error message can quote it too. It is the parsed value
    // written out again, so the spacing may differ from the file's.
    const std::string written = input_limits::Excerpt(document[i].dump());
    try {
      Step step = ReadStep(document[i]);
      step.text = written;
      script.steps.push_back(std::move(step));
    } catch (const StepError& e) {
      // For a second step {"wait":-1} this reads: step 2 {"wait":-1}: "wait" must be a number of 0
      // or more.
      return Failed("step " + std::to_string(i + 1) + " " + written + ": " + e.what);
    }
  }
  ScriptReading r;
  r.script = std::move(script);
  return r;
}

// fileUnreadable is set only when the read itself fails, so a caller can tell an unusable file
// from a bad step.
ScriptReading ReadScriptFile(const std::string& path) {
  const engine::file_store::ReadResult file = engine::file_store::Read(
      path, input_limits::kLargestScript, engine::file_store::Source::FileOrStream);
  if (!file.ok) {
    ScriptReading r = Failed(file.exists ? "cannot read the script: " + file.error
                                         : "cannot open the script '" + path + "'");
    r.fileUnreadable = true;
    return r;
  }
  ScriptReading r = ParseScript(file.bytes);
  // ParseScript does not know the path, so it is added here.
  if (!r.script) r.error = "script '" + path + "': " + r.error;
  return r;
}

}  // namespace automation
