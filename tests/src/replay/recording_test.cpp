// Reading a replay file: what the recorder writes reads back as it was, and a field out of its
// bounds (a count that would play for ever, a date beyond the clock, a version that only wraps to
// ours) is refused with the field named, before a frame is played.

#include "src/replay/recording.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::ordered_json;

replay::Recording Sample() {
  replay::Recording r;
  r.seed = 5;
  r.device = "iphone-x";
  r.windowWidth = 540;
  r.windowHeight = 960;
  r.wallStartMs = 1798046884521;
  r.frames = {{100, 0.02f}};
  r.touches = {{10, {engine::RawPointerEvent::Kind::Down, 12, {562.5f, 176.8f}}},
               {11, {engine::RawPointerEvent::Kind::Up, 12, {562.5f, 176.8f}}}};
  r.checkpoints = {{50, "0123456789abcdef"}, {100, "fedcba9876543210"}};
  return r;
}

TEST(Recording, WhatTheRecorderWritesReadsBackAsItWas) {
  std::string error;
  const auto read = replay::FromText(replay::ToText(Sample()), error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(replay::ToText(*read), replay::ToText(Sample()));
  EXPECT_EQ(read->FrameCount(), 100u);
}

TEST(Recording, AFieldOutOfItsBoundsIsRefusedNamingIt) {
  const ordered_json good = ordered_json::parse(replay::ToText(Sample()));
  const std::string deep = std::string(50000, '[') + std::string(50000, ']');
  const struct {
    const char* field;
    std::string value;  // JSON text put in place of the field's
    const char* says;
  } cases[] = {
      // A count read as 2^64 - 1, or 10^15 frames: a replay that plays until it is killed.
      {"frames", "[[-1, 0.02]]", "count must be a whole number from 1 to 100000000, not -1"},
      {"frames", "[[1e15, 0.02]]", "count must be a whole number"},
      {"frames", "[[99999999, 0.02], [2, 0.02]]", "more than 100000000 frames"},
      {"frames", "[[100, 1e300]]", "seconds must be a number from 0"},
      {"frames", "[[100, -0.02]]", "seconds must be a number from 0"},
      {"frames", "[[100]]", "must be a list of 2"},
      // Versions that are not exactly the one this build plays.
      {"version", "4294967297", "a replay of format version 4294967297;"},
      {"version", "1.0", "a replay of format version 1.0;"},
      {"version", "\"1\"", "a replay of format version \"1\";"},
      {"version", deep, "not a replay: it nests lists and objects deeper than 64 levels"},
      {"format", "5", "its \"format\" is not \"bankshot-replay\""},
      {"seed", "-1", "\"seed\" must be a whole number from 0 to 4294967295, not -1"},
      {"seed", "4294967296", "\"seed\" must be a whole number from 0 to 4294967295"},
      {"seed", "5.5", "\"seed\" must be a whole number"},
      // The clock adds the game's seconds to it: near ±2^63 ms that overflows.
      {"wallStartMs", "9223372036854775807", "\"wallStartMs\" must be a whole number from"},
      {"wallStartMs", "-9223372036854775808", "\"wallStartMs\" must be a whole number from"},
      {"window", "[0, 960]", "the window's width must be a whole number from 1 to 16384"},
      {"window", "[540]", "\"window\" must be a list of 2"},
      {"touches", R"([[100000001, "down", 1, 0, 0]])",
       "a touch's frame must be a whole number from 0 to 100000000"},
      {"touches", R"([[10, "down", 1, 1e39, 0]])", "a touch's x must be a number from"},
      {"touches", R"([[10, "hover", 1, 0, 0]])", "a touch of unknown kind \"hover\""},
      {"touches", R"([[10, "down", 1.5, 0, 0]])", "a touch's finger must be a whole number"},
      {"checkpoints", "[]", "it holds no checkpoint"},
      {"checkpoints", "[[100, 5]]", "a checkpoint's hash must be text"},
      {"checkpoints", "[[-5, \"ab\"]]", "a checkpoint's frame must be a whole number from 0"},
      {"savedRecord", "5", "\"savedRecord\" must be text"},
  };
  for (const auto& c : cases) {
    // The value goes in as text, as a damaged or hand-made file holds it.
    ordered_json changed = good;
    changed[c.field] = "@";
    std::string text = changed.dump();
    text.replace(text.find("\"@\""), 3, c.value);
    std::string error;
    EXPECT_FALSE(replay::FromText(text, error)) << c.field << " " << c.value.substr(0, 40);
    EXPECT_NE(error.find(c.says), std::string::npos) << c.field << ": " << error;
    EXPECT_LT(error.size(), 400u) << "a message quotes a short excerpt at most";
  }
}

}  // namespace
