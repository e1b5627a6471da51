#pragma once
// What shows while playing: the gem counter (on screen all the time) and the in-game window with
// the running score and the swish announcement; the feedback over them (the points over the hoop,
// the gem flying to the counter) and the chooser's unlock celebration.

#include "src/scene/game_interface.h"

namespace game_interface {
void BuildGemCounter(engine::Scene& scene, engine::GameObject* canvasRoot, GameInterface& ui);
void BuildPlayingScreen(engine::Scene& scene, engine::GameObject* canvasRoot, GameInterface& ui);
// The points that rise from the hoop and the gem that flies to the counter, hidden until used.
void BuildFeedbackLayer(engine::Scene& scene, engine::GameObject* canvasRoot, GameInterface& ui);
// The celebration of a ball just bought: confetti from the page's centre (from the parent's top),
// and the words wordsY below it, where the unlock button stood.
MyUiBurst* BuildUnlockBurst(engine::Scene& scene, engine::GameObject* parent, engine::Vec2 centre,
                            float wordsY);
}  // namespace game_interface
