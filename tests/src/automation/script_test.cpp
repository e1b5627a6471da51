/*
 * Checks the reader that turns a JSON script into a list of steps or into an error. ParseScript's
 * result holds one or the other, so the tests look at script first and then at its steps or at the
 * error text. Steps of different kinds share one type and reuse its fields, and the first test
 * pins which key lands in which field. Conditions are also parsed on their own and written back as
 * text. The refusal tests match parts of the messages, and the last one limits their length too.
 */
#include "src/automation/script.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using automation::Condition;
using automation::ParseScript;
using automation::Space;
using automation::Step;

TEST(AutomationScript, ReadsEveryKindOfStep) {
  // The checks below go by position, counted from 0: the condition is step 3, the pauses are 7 and
  // 8, the swipe is 13. A step added in the middle moves the indexes after it, so a new kind is
  // easiest to add at the end.
  const auto reading = ParseScript(R"([
    {"press": "PlayButton"}, {"wait": 0.5}, {"frames": 3},
    {"until": "ball:falling", "timeout": 4},
    {"finger_down": [1.5, -2]}, {"finger_move": [300, 400], "space": "screen"},
    {"finger_up": true}, {"pause": true}, {"pause": false}, {"clock_minutes": 2.5},
    {"dump": "a.json"}, {"screenshot": "b.png"}, {"quit": true},
    {"swipe": [800, 200.5], "seconds": 0.3}, {"tap_page": 2}])");
  ASSERT_TRUE(reading.script) << reading.error;
  const auto& steps = reading.script->steps;
  ASSERT_EQ(steps.size(), 15u);
  EXPECT_EQ(steps[0].kind, Step::Kind::Press);
  EXPECT_EQ(steps[0].name, "PlayButton");
  EXPECT_DOUBLE_EQ(steps[1].seconds, 0.5);
  EXPECT_EQ(steps[2].frames, 3);
  EXPECT_EQ(steps[3].condition.condition, Condition::BallFalling);
  // An until step keeps its timeout in seconds, the same field that holds the length of a wait.
  EXPECT_DOUBLE_EQ(steps[3].seconds, 4);
  EXPECT_EQ(steps[4].point, engine::Vec2(1.5f, -2));
  EXPECT_EQ(steps[4].space, Space::World);
  EXPECT_EQ(steps[5].kind, Step::Kind::FingerMove);
  EXPECT_EQ(steps[5].space, Space::Screen);
  EXPECT_TRUE(steps[7].flag);
  EXPECT_FALSE(steps[8].flag);
  // Minutes stay minutes: 2.5 is stored as 2.5, not as 150, so the step's kind decides the unit of
  // this field.
  EXPECT_DOUBLE_EQ(steps[9].seconds, 2.5);
  EXPECT_EQ(steps[11].kind, Step::Kind::Screenshot);
  EXPECT_EQ(steps[12].kind, Step::Kind::Quit);
  EXPECT_EQ(steps[13].kind, Step::Kind::Swipe);
  // For a swipe the point is not an X and a Y but FROM_X and TO_X, here from 800 to 200.5.
  EXPECT_EQ(steps[13].point, engine::Vec2(800, 200.5f));
  // 0.3 has no exact binary form, so this fails if the value passes through a float on the way,
  // which would make it about 0.30000001.
  EXPECT_DOUBLE_EQ(steps[13].seconds, 0.3);
  EXPECT_EQ(steps[14].kind, Step::Kind::TapPage);
  // The page number is kept in frames, the field that counts frames in a frames step.
  EXPECT_EQ(steps[14].frames, 2);
  // Messages quote the step as written.
  EXPECT_EQ(automation::DescribeStep(0, steps[0]), R"(step 1 {"press":"PlayButton"})");
}

TEST(AutomationScript, EveryConditionReadsBackAsWritten) {
  const struct {
    const char* text;
    Condition condition;
    long score;
  } cases[] = {
      {"state:Intro", Condition::StateIntro, 0},
      {"state:Playing", Condition::StatePlaying, 0},
      {"state:End", Condition::StateEnd, 0},
      {"state:Demo", Condition::StateDemo, 0},
      {"instructions:Showing", Condition::InstructionsShowing, 0},
      {"instructions:NotShowing", Condition::InstructionsNotShowing, 0},
      {"ball:rising", Condition::BallRising, 0},
      {"ball:falling", Condition::BallFalling, 0},
      {"ball:landed", Condition::BallLanded, 0},
      {"hoop:still", Condition::HoopStill, 0},
      {"basket:made", Condition::BasketMade, 0},
      {"basket:swish", Condition::BasketSwish, 0},
      {"gem:taken", Condition::GemTaken, 0},
      {"score:0", Condition::ScoreAtLeast, 0},
      {"score:12", Condition::ScoreAtLeast, 12},
      {"score:1000000", Condition::ScoreAtLeast, 1000000},
  };
  for (const auto& c : cases) {
    const auto parsed = automation::ParseCondition(c.text);
    ASSERT_TRUE(parsed) << c.text;
    EXPECT_EQ(parsed->condition, c.condition) << c.text;
    EXPECT_EQ(parsed->score, c.score) << c.text;
    // The round trip ties reader and writer together: a name changed in only one of them fails
    // here.
    EXPECT_EQ(automation::ConditionText(*parsed), c.text);
  }
  // Names match by exact case, and the score must be digits alone: a space before them or an x
  // after them is refused, though a plain strtol would accept both. 1000001 is one past the limit,
  // and the twenty nines do not fit in 64 bits, so overflow must end in a refusal and not in a
  // wrapped score.
  for (const char* bad : {"state:playing", "score:", "score:-1", "score:1.5", "score: 3",
                          "score:3x", "score:1000001", "score:99999999999999999999", "gem:lost"})
    EXPECT_FALSE(automation::ParseCondition(bad)) << bad;
}

// Beside the built-in player a script may wait, press and look, but its finger would draw over
// the player's lines.
TEST(AutomationScript, OnlyFingerStepsConflictWithTheBuiltInPlayer) {
  const auto looking = ParseScript(R"([{"until": "basket:swish", "timeout": 60},
    {"screenshot": "s.png"}, {"press": "SoundButton"}, {"tap_page": 1}, {"quit": true}])");
  ASSERT_TRUE(looking.script) << looking.error;
  EXPECT_EQ(automation::AutoplayConflict(*looking.script), "");
  for (const char* step :
       {R"({"finger_down": [0, 0]})", R"({"finger_move": [0, 0]})", R"({"finger_up": true})"}) {
    // A harmless step goes first, so the finger step is the second. This shows that the search
    // looks past the first step and that the message counts from 1.
    const auto drawing = ParseScript(std::string("[{\"frames\": 1}, ") + step + "]");
    ASSERT_TRUE(drawing.script) << drawing.error;
    const std::string conflict = automation::AutoplayConflict(*drawing.script);
    EXPECT_EQ(conflict.rfind("step 2 ", 0), 0u) << conflict;
    EXPECT_NE(conflict.find("the built-in player draws the lines"), std::string::npos) << conflict;
  }
}

// A bad script is refused whole, with the step's number and text and what is wrong with it.
TEST(AutomationScript, RefusesBadStepsNamingThem) {
  struct Case {
    const char* script;
    const char* message;
  };
  // The large numbers fail at different stages. 91e308 is beyond the largest double, about
  // 1.8e308, so the JSON itself is refused, while 1e300 parses and then meets its key's limit.
  // 1e39 fits a double but not a float, and the ±1000000 limit catches it. The three bad
  // conditions look for the start, the middle and the end of the same list, so a list cut short
  // would fail one of them.
  const Case cases[] = {
      {"[{\"press\": \"A\"}", "not valid JSON"},
      {"{\"press\": \"A\"}", "a script is a JSON array"},
      {"[{\"frames\": 1}, 7]", "step 2 7: a step must be a JSON object"},
      {"[{\"jump\": 1}]", "step 1 {\"jump\":1}: no action"},
      {"[{\"press\": \"\"}]", "\"press\" must be a non-empty string"},
      {"[{\"wait\": -1}]", "\"wait\" must be a number of 0 or more"},
      {"[{\"wait\": \"1\"}]", "\"wait\" must be a number"},
      {"[{\"clock_minutes\": 1e300}]", "\"clock_minutes\" must be at most"},
      {"[{\"wait\": 1e300}]", "\"wait\" must be at most 10000000 seconds"},
      {"[{\"until\": \"state:End\", \"timeout\": 1e300}]", "\"timeout\" must be at most"},
      {"[{\"frames\": 1.5}]", "\"frames\" must be a whole number"},
      {"[{\"until\": \"state:Playing\"}]", "needs a \"timeout\""},
      {"[{\"until\": \"ball:flying\", \"timeout\": 1}]",
       "no condition \"ball:flying\"; the "
       "conditions are state:Intro"},
      {"[{\"until\": \"score:many\", \"timeout\": 1}]", "hoop:still, basket:made"},
      {"[{\"until\": \"score:-2\", \"timeout\": 1}]", "gem:taken, score:N"},
      {"[{\"finger_down\": [1]}]", "must be [X, Y] with two numbers"},
      {"[{\"finger_down\": [1e39, 0], \"space\": \"screen\"}]", "within ±1000000"},
      {"[{\"frames\": 91e308}]", "not valid JSON"},
      {"[{\"finger_move\": [1, 2], \"space\": \"canvas\"}]", "\"space\" is \"world\""},
      {"[{\"finger_up\": false}]", "\"finger_up\" takes true"},
      {"[{\"pause\": 1}]", "\"pause\" must be true or false"},
      {"[{\"press\": \"A\", \"wait\": 1}]", "\"wait\" does not belong in this step"},
      {"[{\"swipe\": [1, 2]}]", "\"swipe\" needs \"seconds\""},
      {"[{\"swipe\": [1], \"seconds\": 1}]", "\"swipe\" must be [FROM_X, TO_X]"},
      {"[{\"swipe\": [1, 2], \"seconds\": 0}]", "\"seconds\" must be more than 0"},
      {"[{\"swipe\": [1, 2], \"seconds\": 1e300}]", "at most 60"},
      {"[{\"swipe\": [1e9, 2], \"seconds\": 1}]", "within ±1000000"},
      {"[{\"tap_page\": 1.5}]", "\"tap_page\" must be a page number"},
      {"[{\"tap_page\": -1}]", "\"tap_page\" must be a number of 0 or more"},
  };
  for (const Case& c : cases) {
    const auto reading = ParseScript(c.script);
    EXPECT_FALSE(reading.script) << c.script;
    EXPECT_NE(reading.error.find(c.message), std::string::npos)
        << c.script << "\n  gave: " << reading.error;
  }
}

TEST(AutomationScript, AMissingFileIsToldApartFromABadOne) {
  const auto missing = automation::ReadScriptFile("/nonexistent/script.json");
  EXPECT_FALSE(missing.script);
  // This flag, not the wording of the error, tells a caller that the file could not be read.
  EXPECT_TRUE(missing.fileUnreadable);
  EXPECT_NE(missing.error.find("/nonexistent/script.json"), std::string::npos);
}

TEST(AutomationScript, ReadsTheAdvertStepAndOnlyItsCloseAction) {
  const auto reading = ParseScript(R"([{"ad": "close"}])");
  ASSERT_TRUE(reading.script) << reading.error;
  EXPECT_EQ(reading.script->steps[0].kind, Step::Kind::AdClose);
  // The last of these has the right action and fails only for its extra key.
  for (const char* bad :
       {R"([{"ad": "open"}])", R"([{"ad": true}])", R"([{"ad": "close", "frames": 1}])"})
    EXPECT_FALSE(ParseScript(bad).script) << bad;
  EXPECT_NE(ParseScript(R"([{"ad": "skip"}])").error.find(R"("ad" takes "close")"),
            std::string::npos);
}

}  // namespace

namespace {

// Nesting that would exhaust the stack, and a long step, are refused with a message that quotes
// a short excerpt at most.
TEST(AutomationScript, DeepOrLongInputGetsAShortMessage) {
  // The first two rows nest 50000 deep, once at the top and once under a key that no step takes;
  // both report the depth, so that problem comes before the unknown key. The third is valid JSON
  // with a name of 100000 letters, and the last is a string that never closes, so both a step
  // error and a syntax error have to shorten what they quote.
  const struct {
    std::string script;
    const char* says;
  } cases[] = {
      {std::string(50000, '[') + std::string(50000, ']'),
       "not a script: it nests lists and objects deeper than 64 levels"},
      {"[{\"frames\": 1, \"x\": " + std::string(50000, '[') + std::string(50000, ']') + "}]",
       "deeper than 64 levels"},
      {"[{\"press\": \"" + std::string(100000, 'x') + "\", \"frames\": 1}]",
       "\"frames\" does not belong in this step"},
      {"[\"" + std::string(100000, 'x'), "not valid JSON"},
  };
  for (const auto& c : cases) {
    const auto reading = automation::ParseScript(c.script);
    EXPECT_FALSE(reading.script);
    EXPECT_NE(reading.error.find(c.says), std::string::npos) << reading.error.substr(0, 300);
    EXPECT_LT(reading.error.size(), 600u) << reading.error.substr(0, 300);
  }
}

}  // namespace
