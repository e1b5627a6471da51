// The player's line in the game scene, drawn with the real fingers: one bar fitted between the
// stroke's ends, replaced by the next stroke, following the newest finger, broken for good.

#include <cmath>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "src/lines/draw_line_2d.h"
#include "tests/src/game/game_test_scene.h"

namespace {
using engine::Vec2;
using engine::Vec3;

// A game under way for a player who has seen the instructions, its hoop still sliding.
struct Drawing : game_test::GameTestScene {
  DrawLine2D* lines = nullptr;
  Drawing() {
    MySavedData::Instance()->InstructionsShownOnce = true;
    Step(25);
    MySavedData::Instance()->InstructionsShown = true;
    Press(g.ui.playButton);
    lines = loop->myDrawLine2D;
  }
  engine::GameObject* Bar() const {
    if (!lines->myCurrentLineCollider || lines->myCurrentLineCollider->empty()) return nullptr;
    return lines->myCurrentLineCollider->back().Get();
  }
  Vec2 Pixel(Vec2 rules) { return ScreenOf(World(rules)); }
};

TEST(DrawLine2D, OneBarCoversTheStrokeAndFollowsTheFinger) {
  Drawing s;
  const Vec3 a = s.World({-3, 5}), b = s.World({1, 8});
  s.Fingers().Down(1, s.ScreenOf(a));
  s.Step();
  EXPECT_EQ(s.Bar(), nullptr) << "one point, no bar yet";
  s.Fingers().Move(1, s.ScreenOf(b));
  s.Step();
  engine::GameObject* bar = s.Bar();
  ASSERT_NE(bar, nullptr);
  EXPECT_NE(bar, s.g.lineTemplate);
  EXPECT_EQ(bar->Parent(), nullptr) << "a copy at the scene's root";
  EXPECT_EQ(bar->Layer(), s.harness.host().Physics().Layers().NameToLayer("Line"));
  const engine::Transform& t = bar->GetTransform();
  EXPECT_NEAR(t.LocalScale().z, glm::distance(a, b), 0.02f);
  EXPECT_EQ(Vec2(t.LocalScale()), Vec2(0.5f, 0.5f));
  EXPECT_LT(glm::distance(t.Position(), (a + b) * 0.5f), 0.02f);
  EXPECT_GT(glm::dot(t.Forward(), glm::normalize(a - b)), 0.9999f);
  EXPECT_GT(t.Up().z, 0.9999f);
  EXPECT_EQ(s.loop->myNumLinesDrawn, 0);

  // Moving on refits the same bar; lifting reports one finished line.
  const Vec3 c = s.World({4, 2});
  s.Fingers().Move(1, s.ScreenOf(c));
  s.Step();
  EXPECT_EQ(s.Bar(), bar);
  EXPECT_LT(glm::distance(bar->GetTransform().Position(), (a + c) * 0.5f), 0.02f);
  s.Fingers().Up(1, s.ScreenOf(c));
  s.Step();
  EXPECT_EQ(s.loop->myNumLinesDrawn, 1);
  EXPECT_TRUE(s.lines->LineStarted()) << "the line stays after the lift";
}

// Every accepted finger-down replaces the line; a tap leaves no new line and reports none.
TEST(DrawLine2D, ANewStrokeReplacesTheLineAndATapLeavesNone) {
  Drawing s;
  s.DrawLine({-3, 5}, {1, 8});
  const engine::Handle<engine::GameObject> first(s.Bar());
  ASSERT_TRUE(first);
  s.DrawLine({2, 2}, {5, 3});
  EXPECT_FALSE(first) << "the first line is gone";
  const engine::Handle<engine::GameObject> second(s.Bar());
  ASSERT_TRUE(second);
  EXPECT_EQ(s.loop->myNumLinesDrawn, 2);

  s.Fingers().Down(1, s.Pixel({0, 0}));
  s.Step();
  s.Fingers().Up(1, s.Pixel({0, 0}));
  s.Step();
  EXPECT_FALSE(second) << "the tap removed it";
  EXPECT_EQ(s.Bar(), nullptr);
  EXPECT_EQ(s.lines->myCurrentPoints->size(), 1u);
  EXPECT_EQ(s.loop->myNumLinesDrawn, 2);
}

TEST(DrawLine2D, WithTwoFingersTheLineFollowsTheNewest) {
  Drawing s;
  s.Fingers().Down(1, s.Pixel({-4, 4}));
  s.Step();
  s.Fingers().Move(1, s.Pixel({-2, 4}));
  s.Step();
  s.Fingers().Down(2, s.Pixel({3, 9}));
  s.Step();
  s.Fingers().Move(2, s.Pixel({5, 9}));
  s.Step();
  // The second finger-down began a fresh stroke at its own point.
  engine::GameObject* bar = s.Bar();
  ASSERT_NE(bar, nullptr);
  EXPECT_LT(glm::distance(bar->GetTransform().Position(), s.World({4, 9})), 0.05f);
  s.Fingers().Up(1, s.Pixel({-2, 4}));
  s.Fingers().Up(2, s.Pixel({5, 9}));
  s.Step();
}

// A broken bar is off for good: still refitted while the finger moves, never colliding again; at
// the end of a game the line breaks and stops following; once the game is over a finger-down
// leaves it alone.
TEST(DrawLine2D, ABrokenBarStaysBrokenAndTheEndOfAGameBreaksTheLine) {
  Drawing s;
  s.Fingers().Down(1, s.Pixel({-3, 5}));
  s.Step();
  s.Fingers().Move(1, s.Pixel({1, 8}));
  s.Step();
  engine::GameObject* bar = s.Bar();
  ASSERT_NE(bar, nullptr);
  s.loop->MyHitLine(bar);
  auto* collider = bar->GetComponent<engine::Collider>();
  EXPECT_FALSE(collider->Enabled());
  EXPECT_FALSE(bar->GetComponent<engine::MeshRenderer>()->Enabled());
  EXPECT_TRUE(bar->GetComponentInChildren<engine::ParticleSystem>(true)->IsPlaying());
  const Vec3 before = bar->GetTransform().Position();
  s.Fingers().Move(1, s.Pixel({3, 2}));
  s.Step();
  EXPECT_NE(bar->GetTransform().Position(), before) << "refitted";
  EXPECT_FALSE(collider->Enabled()) << "and still broken";

  // A fresh line, the finger still down when the game ends.
  s.Fingers().Up(1, s.Pixel({3, 2}));
  s.Step();
  s.Fingers().Down(1, s.Pixel({-3, 5}));
  s.Step();
  s.Fingers().Move(1, s.Pixel({1, 8}));
  s.Step();
  bar = s.Bar();
  ASSERT_NE(bar, nullptr);
  s.loop->MyEndGame();
  EXPECT_FALSE(s.lines->LineStarted());
  EXPECT_FALSE(bar->GetComponent<engine::Collider>()->Enabled());
  const Vec3 atEnd = bar->GetTransform().Position();
  s.Fingers().Move(1, s.Pixel({6, 0}));
  s.Step();
  EXPECT_EQ(bar->GetTransform().Position(), atEnd) << "no longer following";
  s.Fingers().Up(1, s.Pixel({6, 0}));
  s.Step();

  const engine::Handle<engine::GameObject> kept(bar);
  s.Fingers().Down(1, s.Pixel({0, 0}));
  s.Step();
  s.Fingers().Up(1, s.Pixel({0, 0}));
  s.Step();
  EXPECT_TRUE(kept) << "a finger-down while no game runs leaves the line";
}

}  // namespace
