/*
 * Checks three independent helpers: a seeded Random keeps to its ranges and repeats its draws,
 * WallClock reads an injected source, and an Event may gain and lose listeners while it is being
 * invoked.
 */
#include <gtest/gtest.h>

#include "engine/flow/event.h"
#include "engine/flow/random.h"
#include "engine/flow/wall_clock.h"

namespace {
using namespace engine;

TEST(Random, RangesAndDeterminism) {
  Random a(7), b(7);
  bool sawMin = false;
  for (int i = 0; i < 20000; ++i) {
    const int n = a.Range(-8, 9);
    ASSERT_GE(n, -8);
    ASSERT_LT(n, 9) << "the upper bound is excluded";
    sawMin |= n == -8;
    const float f = a.Range(2.0f, 3.0f);
    ASSERT_GE(f, 2.0f);
    ASSERT_LE(f, 3.0f);
    const float v = a.Value();
    ASSERT_TRUE(v >= 0 && v <= 1);
  }
  EXPECT_TRUE(sawMin);
  EXPECT_EQ(a.Range(5, 5), 5);
  // b and c make the same calls in the same order, so their next draws have to match.
  for (int i = 0; i < 100; ++i) b.Range(-8, 9), b.Range(2.0f, 3.0f), b.Value();
  Random c(7);
  for (int i = 0; i < 100; ++i) c.Range(-8, 9), c.Range(2.0f, 3.0f), c.Value();
  EXPECT_EQ(b.Value(), c.Value()) << "same seed, same draws";
}

TEST(WallClock, SpansFormatAndInjectedSource) {
  const DateTime t = DateTime::FromParts(2026, 3, 7, 9, 5, 2);
  EXPECT_EQ(t.Format(), "2026-03-07-090502");
  EXPECT_DOUBLE_EQ(t.AddMinutes(2.5).MinutesSince(t), 2.5);
  // A 365-day year has 525600 minutes, so this asks for more than 2000 years.
  EXPECT_GT(t.MinutesSince(DateTime::MinValue()), 2.0 * 525600 * 1000);
  WallClock clock;
  clock.SetSource([&] { return t; });
  EXPECT_EQ(clock.Now(), t);
}

TEST(Event, OrderedAndSafeToChangeWhileRunning) {
  Event<int> e;
  std::string calls;
  // Declared before the Add that fills it, so the listener can capture it by reference and find
  // its own id when it runs.
  Event<int>::Id b = 0;
  e.Add([&](int) { calls += "a"; });
  b = e.Add([&](int) {
    calls += "b";
    e.Remove(b);                        // itself
    e.Add([&](int) { calls += "n"; });  // added: from the next Invoke on
  });
  e.Add([&](int) { calls += "c"; });
  e.Invoke(1);
  EXPECT_EQ(calls, "abc");
  calls.clear();
  e.Invoke(2);
  EXPECT_EQ(calls, "acn");
  Callback<int> empty;
  empty(3);  // an empty slot does nothing
}

}  // namespace
