#pragma once
// The device services in the scene: the per-platform settings, the adverts and the social
// component on one object, and the interface's buttons bound to their operations.

#include "engine/scene/scene.h"
#include "src/scene/game_interface.h"

class MyAds_Google;
class MySocial;
class MyAppSpecific_Chooser;

namespace services_scene {

struct Services {
  MyAppSpecific_Chooser* chooser = nullptr;
  MyAds_Google* ads = nullptr;
  MySocial* social = nullptr;
};

// Call inside Scene::Load, after the interface is built (ui may be empty: no buttons to bind).
Services BuildServices(engine::Scene& scene, game_interface::GameInterface& ui);

}  // namespace services_scene
