#pragma once
// The game's materials and meshes, all made in code: the ball, rim, backboard, net, court, gem,
// clouds and sky. Each call returns a new shared material; the scene hands them to renderers.

#include <memory>

#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace looks {

// A leather ball of this colour with dark seams (the ball options tint it).
std::shared_ptr<engine::Material> Basketball(const engine::Color& leather = {0.93f, 0.42f, 0.1f},
                                             const engine::Color& seams = {0.12f, 0.06f, 0.03f});
std::shared_ptr<engine::Material> Rim();
std::shared_ptr<engine::Material> Backboard();
std::shared_ptr<engine::Material> BackboardFrame();
std::shared_ptr<engine::Material> Net();
std::shared_ptr<engine::Material> CourtFloor();
std::shared_ptr<engine::Material> CourtEdge();
std::shared_ptr<engine::Material> Gem();
std::shared_ptr<engine::Material> Cloud();
// A flat soft cloud picture for a 2 × 1 quad: one blended sprite per cloud (the cheap look).
std::shared_ptr<engine::Material> CloudSprite(uint32_t seed);
// The sky: a vertical gradient with "_Top" and "_Bottom".
std::shared_ptr<engine::Material> Sky(const engine::Color& top, const engine::Color& bottom);
// The player's bounce bar: a bright warm yellow.
std::shared_ptr<engine::Material> LineBar();
// A plain lit colour.
std::shared_ptr<engine::Material> Painted(const engine::Color& color, float gloss = 0.2f);

}  // namespace looks
