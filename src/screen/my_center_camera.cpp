#include "src/screen/my_center_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/platform/screen.h"
#include "engine/scene/clone_map.h"
#include "engine/sdk/ad_network.h"
#include "src/services/my_ads_google.h"

namespace {
// Below this share of the screen height the bands would leave the playfield no room (or less than
// none, turning the view upside down): the playfield keeps at least this much.
constexpr float kMinPlayfieldShare = 0.1f;
}  // namespace

void MyCenterCamera::OnCreate() {
  MyUpdateScreen();
}

void MyCenterCamera::Start() {
  // Once and for good. The advert component lives across scene loads and may outlive this
  // camera, so the listener holds a handle and does nothing once the camera is gone.
  engine::Handle<MyCenterCamera> self(this);
  MyAds_Google::Instance()->MyAdMob_BannerLoaded.Add([self](bool loaded) {
    if (MyCenterCamera* camera = self.Get()) camera->MyAdMob_BannerLoaded(loaded);
  });
  MyUpdateScreen();
}

void MyCenterCamera::Update() {
  MyUpdateScreen();
}

void MyCenterCamera::RemapReferences(const engine::CloneMap& map) {
  map.Remap(myCamera);
  map.Remap(myObjectToCenter);
  map.Remap(myBackground);
  map.Remap(myCanvas);
  map.Remap(myRectToResize);
}

void MyCenterCamera::MyAdMob_BannerLoaded(bool) {
  MyUpdateScreen();
}

int MyCenterCamera::MyBannerHeightForDpi(float dpi) {
  // The ad network's own rule, so the room kept is the room the banner takes.
  return engine::sdk::BannerView::HeightPixels(dpi);
}

int MyCenterCamera::CalculateBannerHeight() {
  return MyBannerHeightForDpi(engine::Screen::Current().Dpi());
}

float MyCenterCamera::SafeArea_Top() {
  const engine::Screen& s = engine::Screen::Current();
  return float(s.Height()) - (s.SafeArea().y + s.SafeArea().height);
}

float MyCenterCamera::SafeArea_Bottom() {
  return engine::Screen::Current().SafeArea().y;
}

void MyCenterCamera::MyScaleCanvas() {
  const float f = myCanvas ? myCanvas->ScaleFactor() : 1.0f;
  const float sT = SafeArea_Top(), sB = SafeArea_Bottom();
  const float ad = myAdHeight;
  if (!myRectToResize) return;
  // The banner is in pixels, the insets are taken as they are.
  myRectToResize->SetOffsetMin({0, sB + ad / f});
  myRectToResize->SetOffsetMax({0, -sT});
}

void MyCenterCamera::MyUpdateScreen() {
  const float ad = float(CalculateBannerHeight());
  myAdHeight = ad;
  MyScaleCanvas();
  const float cs = myCanvas ? myCanvas->ScaleFactor() : 1.0f;
  myCanvasScale = cs;
  const float sT = SafeArea_Top(), sB = SafeArea_Bottom();
  const float eT = myCanvasEdge_Top, eB = myCanvasEdge_Bottom;

  if (!myBackground) return;
  if (!myObjectToCenter || !myCamera) {
    const engine::Vec3 c = myCamera ? myCamera->GetTransform().Position() : engine::Vec3(0);
    myBackground->GetTransform().SetPosition({c.x, c.y, 0});
    return;
  }

  const float H = float(engine::Screen::Current().Height());
  const float top = cs * sT + cs * eT;
  const float bottom = cs * sB + cs * eB + cs * ad;
  float avail = (H - cs * sT - cs * sB - cs * eT - (cs * eB + cs * ad)) / H;
  if (!(avail >= kMinPlayfieldShare)) {
    if (!warnedTooShort_)
      engine::Log::Warning("SCREEN TOO SHORT FOR THE RESERVED BANDS: THE PLAYFIELD KEEPS A TENTH");
    warnedTooShort_ = true;
    avail = kMinPlayfieldShare;
  }

  const engine::Vec3 scale = myObjectToCenter->GetTransform().LocalScale();
  const engine::Vec3 p = myObjectToCenter->GetTransform().Position();
  const float sx = scale.x, sy = scale.y;
  const float h = sy / avail;
  myTop = h * top / H;
  myBottom = h * bottom / H;

  const float k = myCamera->TanHalfFieldOfView();
  const float a = myCamera->Aspect();
  const float dH = (h * 0.5f) / k;
  const float dW = (sx * 0.5f) / k / a;
  float t = h, d = dH;
  if (dW > dH) {
    t = sx / a;
    d = dW;
    myTop *= t / h;
    myBottom *= t / h;
  }
  myCamera->orthographicSize = std::max(h, sx / a) * 0.5f;
  if (myCamera->orthographic) t = myCamera->orthographicSize * 2;

  const float m = std::max(t * a, t);
  myBackground->GetTransform().SetLocalScale({m, m, 1});
  engine::Transform& cam = myCamera->GetTransform();
  cam.SetPosition({p.x, myTop + (p.y + (t - sy) * -0.5f), -d});
  const engine::Vec3 c = cam.Position();
  myBackground->GetTransform().SetPosition({c.x, c.y, p.z});
}
