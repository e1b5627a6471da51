#include "src/scene/intro_picture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "src/lines/draw_line_2d.h"
#include "src/looks/dot_trail.h"
#include "src/scene/game_scene.h"

namespace game_scene {
namespace {

using engine::Vec2;
using engine::Vec3;

// The resting ball's centre in the rules' frame (its stand lies 2 below): left of the hoop, low
// enough that the flight's top stays under the chooser, high enough to clear the play button.
constexpr Vec2 kRestingBall{-5.5f, -1};
// The bar falls away towards the hoop, so the ball it sends off heads that way.
constexpr float kBarDegrees = -12;
constexpr float kBarLength = 3;
// The flight: from the ball up to this height, and down into the rim's middle.
constexpr float kFlightTop = 3.2f;
constexpr Vec2 kFlightEnd{0, 0};
constexpr float kDotGap = 0.8f, kDotRadius = 0.24f;
// The dots begin clear of the ball and end above the rim's front.
constexpr float kFirstDot = 1.7f, kLastDotHeight = 0.55f;

Vec2 BarNormal() {
  const float r = kBarDegrees * 3.14159265f / 180;
  return {-std::sin(r), std::cos(r)};
}

// The parabola from the ball through kFlightTop into kFlightEnd, with its top between them.
std::vector<looks::Dot> FlightDots() {
  const float rise = kFlightTop - kRestingBall.y, fall = kFlightTop - kFlightEnd.y;
  const float ratio = std::sqrt(rise / fall);
  const float topX = (kRestingBall.x + ratio * kFlightEnd.x) / (1 + ratio);
  const float k = fall / ((kFlightEnd.x - topX) * (kFlightEnd.x - topX));
  auto height = [&](float x) { return kFlightTop - k * (x - topX) * (x - topX); };
  std::vector<looks::Dot> dots;
  Vec2 last = kRestingBall;
  float travelled = 0, next = kFirstDot;
  const float step = 0.01f;
  for (float x = kRestingBall.x; x <= kFlightEnd.x; x += step) {
    const Vec2 p(x, height(x));
    travelled += glm::distance(p, last);
    last = p;
    if (x > topX && p.y < kLastDotHeight) break;
    if (travelled < next) continue;
    next += kDotGap;
    // Smaller near the ball, as if the flight grew out of it.
    const float grow = std::min(1.0f, (travelled - kFirstDot) / 1.5f);
    dots.push_back({{p.x, p.y, 0}, kDotRadius * (0.6f + 0.4f * grow)});
  }
  return dots;
}

}  // namespace

IntroPicture BuildIntroPicture(engine::Scene& scene, engine::GameObject* rulesFrame) {
  IntroPicture picture;
  picture.stand = scene.CreateObject("Start Ball Stand", rulesFrame);
  picture.stand->GetTransform().SetLocalPosition({kRestingBall.x, kRestingBall.y - 2, 0});
  picture.swish = scene.CreateObject("Intro Swish", rulesFrame);
  picture.swish->AddComponent<engine::MeshRenderer>(looks::DotTrail(FlightDots()),
                                                    looks::DotTrailMaterial());
  picture.swish->SetActive(false);
  // The old place of the ball over the hoop: the backboard's top and the flight's stay under it.
  picture.top = scene.CreateObject("Intro Picture Top", rulesFrame);
  picture.top->GetTransform().SetLocalPosition({0, 2, 0});
  return picture;
}

void PlaceRestingBar(engine::GameObject& bar) {
  const float thickness = DrawLine2D::kBarThickness;
  const Vec2 centre = kRestingBall - (kBallRadius + thickness / 2) * BarNormal();
  engine::Transform& t = bar.GetTransform();
  t.SetLocalPosition({centre.x, centre.y, 0});
  t.SetLocalScale({thickness, thickness, kBarLength});
  // Its length along local z: turned to lie along x, then tilted in the picture's plane.
  t.SetLocalRotation(glm::angleAxis(kBarDegrees * 3.14159265f / 180, Vec3(0, 0, 1)) *
                     engine::QuatFromEulerDegrees({0, 90, 0}));
}

}  // namespace game_scene
