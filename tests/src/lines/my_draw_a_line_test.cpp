/*
 * Checks that a list of points becomes line segments in world space. The fixture loads a scene
 * with one object set off the origin, and each test hands its drawer points and a colour. Results
 * are mostly read back from the ScreenLine objects found in the scene, so leftover lines would
 * show up too.
 */
#include "src/lines/my_draw_a_line.h"

#include <gtest/gtest.h>

#include "engine/platform/app.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace {
using engine::App;
using engine::Color32;
using engine::Scene;
using engine::ScreenLine;
using engine::Vec3;

class GridLinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app.LoadScene([&](Scene& s) {
      auto* o = s.CreateObject("grid");
      o->GetTransform().SetLocalPosition({10, 0, 0});
      drawer = o->AddComponent<MyDrawALine>();
    });
    app.Step(0.02f);
  }
  std::vector<ScreenLine*> Lines() { return app.GetScene().FindObjectsOfType<ScreenLine>(); }
  // Flat list: entries 2k and 2k+1 are the ends of one segment, gathered across the lines found.
  std::vector<Vec3> Segments() {
    std::vector<Vec3> out;
    for (ScreenLine* l : Lines()) l->WorldSegments(out);
    return out;
  }
  App app;
  MyDrawALine* drawer = nullptr;
};

TEST_F(GridLinesTest, DrawsPairsAsSeparateSegmentsInOneEightBitColour) {
  drawer->MyCreateLine({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 2, 0}, {5, 5, 5}},
                       {1, 0.5f, 0, 0.25f});
  ScreenLine* line = drawer->myGridLines.Get();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->lineName, "Grid Lines");
  EXPECT_EQ(line->widthPixels, 1);
  EXPECT_TRUE(line->in3D);
  // Channels scale by 255 and round to nearest: 0.5 gives 127.5, so 128; 0.25 gives 63.75, so 64.
  EXPECT_EQ(line->color, (Color32{255, 128, 0, 64}));
  // Points 0–1 and 2–3; the odd last point draws nothing. The object's offset applies.
  const std::vector<Vec3> expected = {{10, 0, 0}, {11, 0, 0}, {10, 1, 0}, {10, 2, 0}};
  EXPECT_EQ(Segments(), expected);
}

TEST_F(GridLinesTest, SegmentsFollowTheObject) {
  drawer->MyCreateLine({{0, 0, 0}, {1, 0, 0}}, {1, 1, 1});
  auto& t = drawer->GetTransform();
  t.SetLocalPosition({0, 3, 0});
  t.SetLocalScale({2, 2, 2});
  t.SetLocalEulerAngles({0, 0, 90});
  const auto s = Segments();
  ASSERT_EQ(s.size(), 2u);
  EXPECT_NEAR(glm::distance(s[0], Vec3(0, 3, 0)), 0, 1e-5f);
  // Scale, then turn, then move: (1,0,0) becomes (2,0,0), then (0,2,0), then (0,5,0).
  EXPECT_NEAR(glm::distance(s[1], Vec3(0, 5, 0)), 0, 1e-5f);
}

TEST_F(GridLinesTest, ANewLineReplacesTheOldAndDestroyRemovesIt) {
  drawer->MyCreateLine({{0, 0, 0}, {1, 0, 0}}, {1, 0, 0});
  drawer->MyCreateLine({{0, 0, 0}, {0, 1, 0}}, {0, 1, 0});
  // Counted before any frame runs, so a replaced line must drop out of the search immediately.
  EXPECT_EQ(Lines().size(), 1u) << "the first line is off at once";
  app.Step(0.02f);
  ASSERT_EQ(Lines().size(), 1u);
  // The colour was given without alpha, which comes out opaque.
  EXPECT_EQ(Lines()[0]->color, (Color32{0, 255, 0, 255}));

  drawer->MyCreateLine({}, {1, 1, 1});
  EXPECT_TRUE(Segments().empty());
  drawer->MyDestroyLine();
  EXPECT_FALSE(drawer->myGridLines);
  app.Step(0.02f);
  EXPECT_TRUE(Lines().empty());
}

}  // namespace
