/*
 * Drives a colour shifter through an App stepped in quarter seconds and reads the gradient back
 * from the material its quad is drawn with. Build loads a scene holding the shifter and its pool
 * and runs the first frame; Run then moves time on, and Top and Bottom give the colours on show.
 * The tests share one timetable: the idle timer passes 10 s, a 2 s blend follows, then the second
 * pair becomes the first, 12.25 s a round. Build has to come first, because the component pointers
 * are null until then.
 */
#include "src/scenery/my_color_shifter.h"

#include <gtest/gtest.h>

#include "engine/platform/app.h"
#include "engine/render/mesh.h"

namespace {
using engine::App;
using engine::Color;
using engine::Scene;
using T = MyColorPair::MyType;

MyColorPair Pair(T type, Color top, Color bottom) {
  MyColorPair p;
  p.myType = type;
  p.myTopColor = top;
  p.myBottomColor = bottom;
  return p;
}

const Color kRed{1, 0, 0}, kGreen{0, 1, 0}, kBlue{0, 0, 1}, kWhite{1, 1, 1}, kBlack{0, 0, 0};

TEST(MyColorPairTest, SolidPairsUseOneColourForBothEnds) {
  struct Case {
    T type;
    Color top, bottom;
  };
  // One red-over-blue pair is read under each type: Solid_Top gives red twice, Solid_Bottom blue
  // twice, and Gradient keeps both.
  const Case cases[] = {
      {T::Solid_Top, kRed, kRed}, {T::Solid_Bottom, kBlue, kBlue}, {T::Gradient, kRed, kBlue}};
  for (const Case& c : cases) {
    const MyColorPair p = Pair(c.type, kRed, kBlue);
    EXPECT_EQ(p.MyTopColor(), c.top) << int(c.type);
    EXPECT_EQ(p.MyBottomColor(), c.bottom) << int(c.type);
  }
}

class ColorShifterTest : public ::testing::Test {
 protected:
  // The pool holds plain pointers, so the pairs a test passes in must outlive its later Run calls.
  // A second call loads a new scene into the same App and points renderer and shifter at the new
  // components.
  void Build(std::vector<const MyColorPair*> pool, bool flip = false) {
    app.LoadScene([&](Scene& s) {
      auto* o = s.CreateObject("Background");
      auto material = std::make_shared<engine::Material>(engine::ShaderKind::Gradient);
      renderer = o->AddComponent<engine::MeshRenderer>(engine::Mesh::Quad(), material);
      shifter = s.CreateObject("shifter")->AddComponent<MyColorShifter>();
      shifter->Renderer = renderer;
      shifter->ColorPairs = std::move(pool);
      shifter->Flip = flip;
    });
    // This frame puts the first pair on show and already counts 0.25 s of idle time, which is why
    // the first round is one frame shorter than the rest.
    app.Step(0.25f);
  }
  Color Top() const { return renderer->DrawnMaterial()->GetColor("_Top"); }
  Color Bottom() const { return renderer->DrawnMaterial()->GetColor("_Bottom"); }
  void Run(float seconds) {
    // Adding a half rounds to the nearest frame count: 12.25 s gives 49 frames. A quarter second
    // is exact in binary, so the timers reach 10 s and the halfway point without drift, and the
    // tests can compare colours for equality.
    for (int i = 0; i < int(seconds / 0.25f + 0.5f); ++i) app.Step(0.25f);
  }
  App app;
  engine::MeshRenderer* renderer = nullptr;
  MyColorShifter* shifter = nullptr;
};

TEST_F(ColorShifterTest, ThreePairsComeInAFixedRotationBlendingEndToEnd) {
  const MyColorPair a = Pair(T::Gradient, kRed, kBlack), b = Pair(T::Gradient, kGreen, kBlack),
                    c = Pair(T::Gradient, kBlue, kWhite);
  Build({&a, &b, &c});
  ASSERT_EQ(shifter->AllColorPairs.size(), 3u);
  // The shared material is left alone; the renderer's own instance is written.
  EXPECT_EQ(shifter->Material, &renderer->GetMaterial());
  std::vector<const MyColorPair*> shown;
  for (int cycle = 0; cycle < 6; ++cycle) {
    // Taken from the shifter, so the test holds whichever pair comes first.
    const MyColorPair* first = shifter->CurrentFirstPair;
    shown.push_back(first);
    EXPECT_EQ(Top(), first->MyTopColor()) << cycle;
    EXPECT_EQ(Bottom(), first->MyBottomColor()) << cycle;
    // The pair on show and the one after it are both out of the pool, so one of the three remains.
    EXPECT_EQ(shifter->ColorPairs.size(), 1u);
    const MyColorPair* next = shifter->CurrentSecondPair;
    // The idle timer must pass 10 s strictly (the first frame already counted 0.25 s); the
    // blend starts in that frame, and 0.75 s later it is halfway through its 2 s.
    const float idleLeft = cycle == 0 ? 10.0f : 10.25f;
    Run(idleLeft + 0.75f);
    ASSERT_EQ(shifter->myState, MyColorShifter::MyState::Lerping);
    EXPECT_EQ(Top(), Color::Lerp(first->MyTopColor(), next->MyTopColor(), 0.5f));
    Run(1.25f);  // past 2 s: clamped, on the next pair exactly
    EXPECT_EQ(shifter->myState, MyColorShifter::MyState::Idle);
    EXPECT_EQ(Top(), next->MyTopColor());
    EXPECT_EQ(shifter->CurrentFirstPair, next);
  }
  // With a single pair left to draw from, the order is forced: round 3 repeats round 0, 4 repeats
  // 1 and 5 repeats 2.
  for (int i = 3; i < 6; ++i) EXPECT_EQ(shown[size_t(i)], shown[size_t(i - 3)]);
  EXPECT_NE(shown[0], shown[1]);
  EXPECT_NE(shown[1], shown[2]);
  EXPECT_NE(shown[0], shown[2]);
}

TEST_F(ColorShifterTest, APairShownReturnsOnlyAfterThreeOthers) {
  // The pair just left goes back after the next one is drawn, and the draw excludes the pair put
  // back last: of five, the next pair is never one of the last three shown.
  const MyColorPair p[5] = {Pair(T::Gradient, kRed, kBlack), Pair(T::Gradient, kGreen, kBlack),
                            Pair(T::Gradient, kBlue, kBlack), Pair(T::Gradient, kWhite, kBlack),
                            Pair(T::Gradient, kBlack, kWhite)};
  Build({&p[0], &p[1], &p[2], &p[3], &p[4]});
  std::vector<const MyColorPair*> shown{shifter->CurrentFirstPair};
  for (int cycle = 0; cycle < 24; ++cycle) {
    // One full round: 10.25 s idle, counting the frame in which the blend starts, then 2 s to
    // finish it. The first round needs only 12 s, so each sample falls one frame into the idle
    // time, when the new pair is already the first.
    Run(12.25f);
    ASSERT_NE(shifter->CurrentFirstPair, shown.back()) << cycle;
    shown.push_back(shifter->CurrentFirstPair);
  }
  for (size_t i = 3; i < shown.size(); ++i)
    for (size_t back = 1; back <= 3; ++back)
      EXPECT_NE(shown[i], shown[i - back]) << "cycle " << i << ", " << back << " back";
}

TEST_F(ColorShifterTest, TwoPairsShowTheFirstForEver) {
  const MyColorPair a = Pair(T::Gradient, kRed, kBlue), b = Pair(T::Gradient, kGreen, kWhite);
  Build({&a, &b});
  EXPECT_EQ(shifter->CurrentFirstPair, &a);
  // Longer than three rounds of 12.25 s, so a blend to the second pair would have shown.
  Run(40);
  EXPECT_EQ(Top(), kRed);
  EXPECT_EQ(Bottom(), kBlue);
}

TEST_F(ColorShifterTest, FlipShowsEveryPairUpsideDownForcedOnesToo) {
  const MyColorPair a = Pair(T::Gradient, kRed, kBlue), b = Pair(T::Gradient, kGreen, kWhite),
                    c = Pair(T::Solid_Top, kBlack, kWhite);
  Build({&a, &b, &c}, true);
  EXPECT_EQ(Top(), shifter->CurrentFirstPair->MyBottomColor());
  EXPECT_EQ(Bottom(), shifter->CurrentFirstPair->MyTopColor());
  shifter->ForceColor = true;
  // Index 0 has to mean pair a whichever pairs have been drawn, so flipped it shows blue over red.
  shifter->ForcedColorPairIndex = 0;
  // Three times 5 s carries the idle timer past its 10 s, so the forced pair must also hold where
  // a blend would start.
  for (int i = 0; i < 3; ++i) {
    Run(5);
    EXPECT_EQ(Top(), kBlue);
    EXPECT_EQ(Bottom(), kRed);
  }
}

TEST_F(ColorShifterTest, ASolidTopPairBlendsBothEndsToItsTopColour) {
  const MyColorPair a = Pair(T::Gradient, kRed, kBlue), b = Pair(T::Solid_Top, kGreen, kWhite),
                    c = Pair(T::Gradient, kBlack, kBlack);
  Build({&a, &b, &c});
  // Drive until the solid pair is the one blended to, then check both ends land on green.
  for (int guard = 0; shifter->CurrentSecondPair != &b && guard < 4; ++guard) Run(12.25f);
  // Three pairs rotate, so b comes up as the second within two rounds; the guard of four keeps a
  // broken rotation from looping without end and lets this line report it.
  ASSERT_EQ(shifter->CurrentSecondPair, &b);
  while (shifter->CurrentFirstPair != &b) app.Step(0.25f);
  // b becomes the first pair when its blend is done, so the colours are final here. Its white
  // bottom must not show, as Solid_Top uses green for both ends.
  EXPECT_EQ(Top(), kGreen);
  EXPECT_EQ(Bottom(), kGreen);
}

TEST_F(ColorShifterTest, PoolsBelowTwoPairsAndBadForcedIndicesAreSurvived) {
  const MyColorPair a = Pair(T::Gradient, kRed, kBlue);
  Build({&a});
  EXPECT_EQ(Top(), kRed) << "a single pair is shown";
  shifter->ForceColor = true;
  // Far outside a pool of one: the single pair must stay on show.
  shifter->ForcedColorPairIndex = 7;
  Run(15);
  EXPECT_EQ(Bottom(), kBlue);
  Build({});
  EXPECT_EQ(shifter->CurrentFirstPair, nullptr);
  // Runs past the 10 s mark, where a blend would need a pair to go to, with none in the pool.
  Run(15);
}

}  // namespace
