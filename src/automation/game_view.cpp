/*
 * Reads the running game on demand and turns what it finds into plain values or JSON, without
 * writing to the game. Many readings start from Loop(), others from the scene's hoop, rules frame
 * and chooser, or from the saved record. When its source is absent a reading falls back to a
 * neutral value, such as null, an empty array, 0 or "none", so callers need no checks of their
 * own. GameWatch polls some of these once a frame, and the JSON members share the small helpers at
 * the top.
 */
#include "src/automation/game_view.h"

#include <cmath>

#include "engine/canvas/rect_transform.h"
#include "engine/canvas/scroll_view.h"
#include "engine/flow/tween.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "src/core/my_saved_data.h"
#include "src/game/game_loop.h"
#include "src/game/my_basketball.h"
#include "src/game/my_gem.h"
#include "src/lines/draw_line_2d.h"
#include "src/services/my_sounds.h"
#include "src/ui/my_ball_choice.h"
#include "src/ui/my_horizontal_scroll_snap.h"
#include "src/ui/my_modal.h"
#include "src/ui/my_player_manager.h"

namespace automation {
namespace {

using nlohmann::ordered_json;

// A brace list of bare numbers becomes a JSON array, [x, y, z]; the lists of string-first pairs
// further down become objects.
ordered_json Vector(const engine::Vec3& v) {
  return {v.x, v.y, v.z};
}
ordered_json Vector(const engine::Vec2& v) {
  return {v.x, v.y};
}

// Found rather than made: a dump must not create the singleton it looks for.
template <class T>
T* Find() {
  engine::Scene* scene = engine::Scene::Current();
  return scene ? scene->FindObjectOfType<T>(true) : nullptr;
}

// A missing ball is JSON null, so its place in the Balls() array is kept. A ball without a
// rigidbody reads as motionless and without gravity.
ordered_json Ball(const MyBasketball* ball) {
  if (!ball) return nullptr;
  const engine::GameObject* object = ball->Object();
  const engine::Rigidbody* body = object->GetComponent<engine::Rigidbody>();
  ordered_json j;
  j["active"] = object->ActiveInHierarchy();
  j["position"] = Vector(object->GetTransform().LocalPosition());
  j["velocity"] = Vector(body ? body->Velocity() : engine::Vec3(0));
  j["angularVelocity"] = Vector(body ? body->AngularVelocity() : engine::Vec3(0));
  j["useGravity"] = body ? body->UseGravity() : false;
  j["madeBasket"] = ball->myMadeBasket;
  j["isSwish"] = ball->myIsSwish;
  j["inBasket"] = ball->myBasketBallIsInBasket;
  return j;
}

// Shown while any of its animated elements is in, or on its way in.
bool Shown(const MyModal* modal) {
  // Entries of myAnimate may be empty and are stepped over; a missing modal counts as not shown.
  if (!modal) return false;
  for (const auto& a : modal->myAnimate)
    if (a && a->myIsShowing) return true;
  return false;
}

// A label faded to alpha 0 counts as not visible even while its component is enabled, and its text
// is still given.
ordered_json LabelState(const engine::Label* label) {
  if (!label) return nullptr;
  return {{"text", label->text},
          {"visible", label->IsActiveAndEnabled() && label->Alpha() > 0},
          {"alpha", label->Alpha()}};
}

const char* StateName(GameLoop::MyGameState state) {
  switch (state) {
    case GameLoop::MyGameState::Intro:
      return "Intro";
    case GameLoop::MyGameState::Playing:
      return "Playing";
    case GameLoop::MyGameState::End:
      return "End";
    case GameLoop::MyGameState::Demo:
      return "Demo";
  }
  return "?";
}

}  // namespace

// The loop named by the scene wins; the search is the fallback and runs again on each call, since
// its result is not kept.
const GameLoop* GameView::Loop() const {
  return scene_.gameLoop ? scene_.gameLoop : Find<GameLoop>();
}

const MySavedData* GameView::SavedRecord() const {
  // While no record exists the handle stays empty, so each call searches again until one appears.
  // The field is mutable because const readers fill this cache.
  if (!record_) record_ = Find<MySavedData>();
  return record_.Get();
}

std::string GameView::State() const {
  const GameLoop* loop = Loop();
  return loop ? StateName(loop->myGameState) : "none";
}

std::string GameView::Instructions() const {
  const GameLoop* loop = Loop();
  if (!loop) return "none";
  return loop->myInstructionsState == GameLoop::MyInstructionsState::Showing ? "Showing"
                                                                             : "NotShowing";
}

int GameView::Score() const {
  const GameLoop* loop = Loop();
  return loop ? loop->myScore : 0;
}

// Gravity decides first: an active ball with it off is Held whatever its velocity. With it on, the
// sign of the vertical speed decides, and exactly 0, as at the top of a throw, reads as Held too.
// No first ball, an inactive one or one without a body gives None.
BallMotion GameView::FirstBallMotion() const {
  const GameLoop* loop = Loop();
  if (!loop || loop->myBasketballs.empty() || !loop->myBasketballs[0]) return BallMotion::None;
  const engine::GameObject* object = loop->myBasketballs[0]->Object();
  const engine::Rigidbody* body = object->GetComponent<engine::Rigidbody>();
  if (!object->ActiveInHierarchy() || !body) return BallMotion::None;
  if (!body->UseGravity()) return BallMotion::Held;
  const float vy = body->Velocity().y;
  return vy > 0 ? BallMotion::Rising : vy < 0 ? BallMotion::Falling : BallMotion::Held;
}

// A missing ball pushes false instead of being skipped, because GameWatch compares the same index
// in two successive frames to count landings.
void GameView::BallsInPlay(std::vector<bool>& inPlay) const {
  inPlay.clear();
  if (const GameLoop* loop = Loop())
    for (const MyBasketball* ball : loop->myBasketballs)
      inPlay.push_back(ball && ball->Object()->ActiveInHierarchy());
}

void GameView::BasketsThisRound(std::vector<bool>& swishes) const {
  swishes.clear();
  // One entry for each basket made, missing balls included: GameWatch takes the growth in size as
  // the number of new baskets.
  if (const GameLoop* loop = Loop())
    for (const MyBasketball* ball : loop->myBallsMade) swishes.push_back(ball && ball->myIsSwish);
}

int GameView::Gems() const {
  const MySavedData* record = SavedRecord();
  return record ? record->Gems : 0;
}

engine::Vec3 GameView::HoopPosition() const {
  return scene_.hoop ? scene_.hoop->GetTransform().LocalPosition() : engine::Vec3(0);
}

bool GameView::HoopSliding() const {
  const engine::TweenManager* tweens = engine::TweenManager::TryCurrent();
  return scene_.hoop && tweens && tweens->Animates(scene_.hoop);
}

engine::Vec3 GameView::HoopRotation() const {
  if (!scene_.hoop) return engine::Vec3(0);
  // In (−180, 180], as the rules state angles: a hoop turned −89° reads −89, not 271.
  engine::Vec3 degrees = scene_.hoop->GetTransform().LocalEulerAngles();
  // fmod keeps the sign and leaves each angle between −360 and 360, so one correction is enough:
  // 271 becomes −89, −271 becomes 89, and 540 becomes 180. The lower test includes −180, which
  // turns into 180, so a half turn has one reading.
  for (int i = 0; i < 3; ++i) {
    float& a = degrees[i];
    a = std::fmod(a, 360.0f);
    if (a > 180) a -= 360;
    if (a <= -180) a += 360;
    if (std::fabs(a) < 1e-4f) a = 0;  // no "-0" in the dump
  }
  return degrees;
}

engine::Vec3 GameView::RulesToWorld(engine::Vec2 point) const {
  const engine::Vec3 local{point.x, point.y, 0};
  // Without a rules frame the point is taken as world units unchanged; Line() makes the same
  // choice in the other direction, so the two conversions stay inverse.
  return scene_.rulesFrame ? scene_.rulesFrame->GetTransform().TransformPoint(local) : local;
}

ordered_json GameView::Balls() const {
  ordered_json balls = ordered_json::array();
  if (const GameLoop* loop = Loop())
    for (const MyBasketball* ball : loop->myBasketballs) balls.push_back(Ball(ball));
  return balls;
}

ordered_json GameView::StartBall() const {
  const GameLoop* loop = Loop();
  return loop ? Ball(loop->myBasketball) : ordered_json(nullptr);
}

ordered_json GameView::Hoop() const {
  if (!scene_.hoop) return nullptr;
  return {{"position", Vector(HoopPosition())}, {"rotation", Vector(HoopRotation())}};
}

ordered_json GameView::Line() const {
  const GameLoop* loop = Loop();
  const DrawLine2D* lines = loop ? loop->myDrawLine2D : nullptr;
  if (!lines) return nullptr;
  // A bar whose object is gone is left out of both counts, and a bar is unbroken while its
  // collider is enabled. With 5 live bars and one collider off, intact is false; with no bars at
  // all it is false as well.
  int bars = 0, unbroken = 0;
  for (const auto& stroke : lines->myLineColliderList)
    for (const auto& bar : *stroke) {
      const engine::GameObject* object = bar.Get();
      if (!object) continue;
      ++bars;
      const auto* collider = object->GetComponent<engine::Collider>();
      if (collider && collider->Enabled()) ++unbroken;
    }
  // The drawer keeps world points; the dump gives them in the rules' frame, as the balls, the
  // hoop and the script's fingers are.
  ordered_json points = ordered_json::array();
  if (lines->myCurrentPoints)
    for (const engine::Vec2& p : *lines->myCurrentPoints) {
      const engine::Vec3 world{p.x, p.y, 0};
      const engine::Vec3 local =
          scene_.rulesFrame ? scene_.rulesFrame->GetTransform().InverseTransformPoint(world)
                            : world;
      points.push_back(Vector(engine::Vec2(local.x, local.y)));
    }
  return {{"bars", bars}, {"intact", bars > 0 && unbroken == bars}, {"points", points}};
}

ordered_json GameView::Gem() const {
  const GameLoop* loop = Loop();
  const MyGem* gem = loop ? loop->myGem : nullptr;
  if (!gem) return nullptr;
  return {{"visible", gem->myGem && gem->myGem->ActiveInHierarchy()}, {"armed", gem->myEnabled}};
}

// A missing window reads as false; without a game loop the whole object is empty, so the keys are
// absent rather than false.
ordered_json GameView::Windows() const {
  const GameLoop* loop = Loop();
  if (!loop) return ordered_json::object();
  return {{"intro", Shown(loop->myModal_Intro)},
          {"playing", Shown(loop->myModal_Playing)},
          {"end", Shown(loop->myModal_End)},
          {"rating", Shown(loop->myModal_RequestRating)}};
}

ordered_json GameView::Labels() const {
  const GameLoop* loop = Loop();
  if (!loop) return ordered_json::object();
  return {{"score", LabelState(loop->myScoreText)},
          {"gems", LabelState(loop->myGemsText)},
          {"summary", LabelState(loop->mySummaryScoreText)},
          {"swish", LabelState(loop->mySwooshText)}};
}

ordered_json GameView::Record() const {
  const MySavedData* record = SavedRecord();
  return record ? record->ToDumpJson() : ordered_json(nullptr);
}

ordered_json GameView::Sounds() const {
  const MySounds* sounds = Find<MySounds>();
  return sounds ? ordered_json(sounds->PlayedSounds()) : ordered_json::array();
}

ordered_json GameView::Rounds() const {
  ordered_json rounds = ordered_json::array();
  const GameLoop* loop = Loop();
  if (!loop) return rounds;
  // The list holds only the kept window, so an index here is not a round number: RoundsDropped()
  // tells how many went before it.
  for (const MyRoundRecord& r : loop->myRounds)
    rounds.push_back({{"score", r.score},
                      {"left", r.left},
                      {"hoopColumn", r.hoopColumn},
                      {"hoopHeight", r.hoopHeight},
                      {"hoopAngle", r.hoopAngle},
                      {"ballColumns", r.ballColumns},
                      {"thrownColumns", r.thrownColumns},
                      {"gem", r.gem}});
  return rounds;
}

long GameView::RoundsDropped() const {
  const GameLoop* loop = Loop();
  return loop ? loop->myRoundsDropped : 0;
}

namespace {
ordered_json OptionName(const std::shared_ptr<const MyCustomOption>& option) {
  return option ? ordered_json(option->MyName()) : ordered_json(nullptr);
}
}  // namespace

// Both carousel and manager are needed for any answer, while a carousel without a scroll view only
// loses its position, which becomes null.
ordered_json GameView::Chooser() const {
  const MyHorizontalScrollSnap* carousel = scene_.ui.chooser.carousel;
  const MyPlayerManager* manager = scene_.ui.chooser.manager;
  if (!carousel || !manager) return nullptr;
  engine::ScrollView* view = carousel->myScrollRect;
  return {{"state", ToString(carousel->myState)},
          {"centred", OptionName(manager->myCurrentOptionTry)},
          {"selected", OptionName(manager->myCurrentOptionSelected)},
          {"normalizedPosition",
           view ? ordered_json(view->HorizontalNormalizedPosition()) : ordered_json(nullptr)}};
}

ordered_json GameView::Options() const {
  ordered_json options = ordered_json::array();
  MyPlayerManager* manager = scene_.ui.chooser.manager;
  if (!manager || !manager->myCustomOptions) return options;
  for (const auto& option : manager->myCustomOptions->Options) {
    // Empty entries are skipped, so an index in this array can differ from the one in the
    // catalogue.
    if (!option) continue;
    options.push_back({{"name", option->MyName()},
                       {"unlocked", manager->MyOptionIsUnlocked(*option)},
                       {"cost", option->MyCost()}});
  }
  return options;
}

std::string GameView::ChooserState() const {
  const MyHorizontalScrollSnap* carousel = scene_.ui.chooser.carousel;
  return carousel ? ToString(carousel->myState) : "";
}

long GameView::ChooserPages() const {
  const MyPlayerManager* manager = scene_.ui.chooser.manager;
  return manager ? long(manager->myBallChoices.size()) : 0;
}

float GameView::ChooserScrolledPages() const {
  const MyHorizontalScrollSnap* carousel = scene_.ui.chooser.carousel;
  engine::ScrollView* view = carousel ? carousel->myScrollRect : nullptr;
  if (!view) return 0;
  // The normalized position spans the gaps between pages, one fewer than the pages: with 5 pages,
  // 0.5 gives 0.5 × 4 = 2 pages from the first. The floor of 1 keeps the factor positive with one
  // page or none.
  return view->HorizontalNormalizedPosition() * float(std::max(1L, ChooserPages() - 1));
}

// y is written only when the answer is true, so the caller must test the result first. An inactive
// carousel answers false.
bool GameView::ChooserMiddle(float& y) const {
  const MyHorizontalScrollSnap* carousel = scene_.ui.chooser.carousel;
  if (!carousel || !carousel->Object()->ActiveInHierarchy()) return false;
  auto* rect = carousel->Object()->GetComponent<engine::RectTransform>();
  if (!rect) return false;
  const auto c = rect->ScreenCorners();
  y = (c[0].y + c[2].y) * 0.5f;
  return true;
}

// Pages count from 0. The range check comes before the list is indexed, and the output point is
// left untouched on every false return.
bool GameView::PageCentre(size_t page, engine::Vec2& at) const {
  const MyPlayerManager* manager = scene_.ui.chooser.manager;
  if (!manager || page >= manager->myBallChoices.size()) return false;
  const MyBallChoice* choice = manager->myBallChoices[page].Get();
  if (!choice || !choice->Object()->ActiveInHierarchy() || !choice->myRectTransform) return false;
  const auto c = choice->myRectTransform->ScreenCorners();
  at = (c[0] + c[2]) * 0.5f;
  return true;
}

}  // namespace automation
