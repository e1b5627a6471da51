#pragma once
// The pictures of the patterned balls, painted in code. Each wraps a unit sphere as the engine's
// sphere mesh maps it (u around, v from the bottom pole to the top), and is painted from the
// direction on the sphere rather than from the flat picture, so dots stay round at the poles.

#include <memory>

#include "engine/math/math.h"
#include "engine/render/texture.h"

namespace ball_patterns {

// Six gores of bright colours around, white caps at the poles.
std::shared_ptr<engine::Texture> BeachBall();
// White dots spread evenly over a coloured ball.
std::shared_ptr<engine::Texture> PolkaDots(const engine::Color& ball, const engine::Color& dots);
// A board of eight squares around and four from pole to pole.
std::shared_ptr<engine::Texture> Checkers(const engine::Color& a, const engine::Color& b);
// Stripes winding around the ball like a candy cane.
std::shared_ptr<engine::Texture> CandyStripes(const engine::Color& a, const engine::Color& b);
// Twelve dark patches on white, evenly spread (round an icosahedron's corners).
std::shared_ptr<engine::Texture> SoccerBall();
// Wavy dark stripes from pole to pole over pale green.
std::shared_ptr<engine::Texture> Watermelon();
// Black with a white disc on one side.
std::shared_ptr<engine::Texture> EightBall();
// A deep violet night with scattered stars.
std::shared_ptr<engine::Texture> Galaxy();
// Bands of the rainbow from pole to pole.
std::shared_ptr<engine::Texture> Rainbow();

}  // namespace ball_patterns
