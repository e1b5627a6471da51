#include "src/scene/services_scene.h"

#include "src/scene/app_settings.h"
#include "src/services/my_ads_google.h"
#include "src/services/my_app_specific.h"
#include "src/services/my_social.h"

namespace services_scene {

namespace {
// Binds a control to an operation of a scene singleton, reached when pressed.
template <class T>
void Bind(engine::Button* button, void (T::*operation)()) {
  if (button)
    button->onClick.AddSceneListener([operation] { (T::Instance().operator->()->*operation)(); });
}
}  // namespace

Services BuildServices(engine::Scene& scene, game_interface::GameInterface& ui) {
  Services s;
  engine::GameObject* o = scene.CreateObject("Services");
  s.chooser = o->AddComponent<MyAppSpecific_Chooser>();
  s.chooser->myAppSpecific_IOS = &app_settings::IOS();
  s.chooser->myAppSpecific_Android = &app_settings::Android();
  s.ads = o->AddComponent<MyAds_Google>();
  s.ads->myTestDevices = app_settings::AdTestDevices();
  s.social = o->AddComponent<MySocial>();
  s.social->myLinks = &app_settings::Links();

  Bind(ui.leaderboardButton, &MySocial::MyOpenLeaderboard);
  Bind(ui.rateButton, &MySocial::MyRate);
  Bind(ui.facebookButton, &MySocial::MyOpenFacebook);
  Bind(ui.twitterButton, &MySocial::MyOpenTwitter);
  Bind(ui.webButton, &MySocial::MyOpenQuellmoor);
  // The rating window's rate button opens the store page; it also closes the window, as its
  // not-now button does.
  Bind(ui.rateYesButton, &MySocial::MyRate);
  return s;
}

}  // namespace services_scene
