// What each part of the court does to a ball that touches it, as one table, and how a touched
// object is told apart: by being a wall, the net's or the rim's object, or on the backboard's or
// the lines' layer. The game's sensors and the autoplay's scratch court both go by these.

#include "src/game/contact_rules.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace {

TEST(ContactRules, EachKindOfContactHasItsOutcome) {
  using S = ContactSound;
  struct Row {
    BallContact kind;
    const char* name;
    ContactOutcome outcome;
  };
  const Row rows[] = {
      {BallContact::Rim, "rim", {.costsSwish = true, .sound = S::HitRim}},
      {BallContact::Backboard, "backboard", {.costsSwish = true, .sound = S::Bounce}},
      {BallContact::NetRing, "net ring", {.sound = S::HitNet}},
      {BallContact::Line, "line", {.hitsLine = true, .sound = S::Bounce}},
      {BallContact::Wall, "wall", {.sound = S::Bounce}},
      {BallContact::Court, "court", {.lands = true}},
      {BallContact::Gem, "gem", {.collectsGem = true, .sound = S::HitGem}},
  };
  for (const Row& row : rows) {
    const ContactOutcome got = OutcomeOf(row.kind);
    EXPECT_EQ(got.costsSwish, row.outcome.costsSwish) << row.name;
    EXPECT_EQ(got.hitsLine, row.outcome.hitsLine) << row.name;
    EXPECT_EQ(got.lands, row.outcome.lands) << row.name;
    EXPECT_EQ(got.collectsGem, row.outcome.collectsGem) << row.name;
    EXPECT_EQ(int(got.sound), int(row.outcome.sound)) << row.name;
  }
}

TEST(ContactRules, ATouchedObjectIsOfEveryKindItMatchesInOrder) {
  constexpr int kBackboard = 7, kLine = 8;
  engine::Scene scene;
  scene.BeginBuild();
  engine::GameObject* left = scene.CreateObject("Left Side");
  engine::GameObject* right = scene.CreateObject("Right Side");
  engine::GameObject* net = scene.CreateObject("Net");
  engine::GameObject* rim = scene.CreateObject("Rim");
  engine::GameObject* board = scene.CreateObject("Backboard");
  board->SetLayer(kBackboard);
  engine::GameObject* bar = scene.CreateObject("Line");
  bar->SetLayer(kLine);
  engine::GameObject* ball = scene.CreateObject("Another Ball");
  // A rim that is also on the backboard's layer is both, the board's effects first.
  engine::GameObject* boardRim = scene.CreateObject("Board Rim");
  boardRim->SetLayer(kBackboard);
  scene.EndBuild();
  const CourtParts parts{.leftSide = left,
                         .rightSide = right,
                         .net = net,
                         .rim = rim,
                         .backboardLayer = kBackboard,
                         .lineLayer = kLine};
  using K = BallContact;
  struct Case {
    const engine::GameObject* touched;
    std::vector<BallContact> kinds;
  } cases[] = {{left, {K::Wall}},       {right, {K::Wall}}, {net, {K::NetRing}}, {rim, {K::Rim}},
               {board, {K::Backboard}}, {bar, {K::Line}},   {ball, {}}};
  for (const Case& c : cases) {
    const ContactKinds found = KindsOf(*c.touched, parts);
    EXPECT_EQ(std::vector<BallContact>(found.begin(), found.end()), c.kinds) << c.touched->Name();
  }
  CourtParts both = parts;
  both.rim = boardRim;
  const ContactKinds found = KindsOf(*boardRim, both);
  EXPECT_EQ(std::vector<BallContact>(found.begin(), found.end()),
            (std::vector<BallContact>{K::Backboard, K::Rim}));
  scene.DestroyAll();
}

}  // namespace
