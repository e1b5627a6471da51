#include "src/automation/game_view.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "src/core/my_saved_data.h"
#include "src/services/my_sounds.h"

namespace automation {

using nlohmann::ordered_json;

std::string GameView::State() const {
  return "Intro";
}
std::string GameView::Instructions() const {
  return "NotShowing";
}
int GameView::Score() const {
  return 0;
}
BallMotion GameView::FirstBallMotion() const {
  return BallMotion::None;
}
std::vector<bool> GameView::BallsInPlay() const {
  return {};
}
engine::Vec3 GameView::HoopPosition() const {
  return scene_.hoop ? scene_.hoop->GetTransform().LocalPosition() : engine::Vec3(0);
}
engine::Vec3 GameView::HoopRotation() const {
  return scene_.hoop ? scene_.hoop->GetTransform().LocalEulerAngles() : engine::Vec3(0);
}
engine::Vec3 GameView::RulesToWorld(engine::Vec2 point) const {
  return {point.x, point.y, 0};
}
ordered_json GameView::Balls() const {
  return ordered_json::array();
}
ordered_json GameView::StartBall() const {
  return nullptr;
}
ordered_json GameView::Hoop() const {
  return nullptr;
}
ordered_json GameView::Line() const {
  return nullptr;
}
ordered_json GameView::Gem() const {
  return nullptr;
}
ordered_json GameView::Windows() const {
  return ordered_json::object();
}
ordered_json GameView::Labels() const {
  return ordered_json::object();
}
ordered_json GameView::Record() const {
  return nullptr;
}
ordered_json GameView::Sounds() const {
  return ordered_json::array();
}
ordered_json GameView::Rounds() const {
  return ordered_json::array();
}

}  // namespace automation
