/*
 * Start gives each cloud a speed, a lane and a place across the view. Update then looks for clouds
 * past the edge they are heading for and puts those through the same set-up, entering from the
 * side. The chosen speed is kept in Cloud::Speed as well as in the body, because the edge test,
 * the entry side and the end of a pause read it there.
 */
#include "src/scenery/clouds.h"

#include "engine/flow/random.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/game_object.h"
#include "src/screen/my_screen_size.h"

void Clouds::Start() {
  for (Cloud* cloud : myClouds) MySetCloud(cloud, true);
}

void Clouds::Update() {
  const float edge = MyScreenWidth() * 0.5f + myMargin;
  for (Cloud* cloud : myClouds) MyChangeCloud(cloud, edge);
}

void Clouds::RemapReferences(const engine::CloneMap& map) {
  map.Remap(myClouds);
  map.Remap(myRandomPositions);
}

void Clouds::SetVelocity(Cloud* cloud, float speed) {
  if (auto* body = cloud->Object()->GetComponent<engine::Rigidbody>())
    body->SetVelocity({speed, 0, 0});
}

void Clouds::MySetCloud(Cloud* cloud, bool randomX) {
  cloud->Speed = MyRandomCloudSpeed();
  SetVelocity(cloud, cloud->Speed);
  const float y = MyRandomY(cloud);
  float x = MyRandomX();  // drawn even when replaced, so the draws stay in step
  if (!randomX) {
    const float w = MyScreenWidth();
    // A cloud moving left enters from the right: with width 10 and margin 1 it starts at x = 6.
    x = cloud->Speed < 0 ? w * 0.5f + myMargin : -(w * 0.5f + myMargin);
  }
  cloud->GetTransform().SetLocalPosition({x, y, 0});
}

void Clouds::MyChangeCloud(Cloud* cloud, float edge) {
  const float x = cloud->GetTransform().LocalPosition().x;
  // The heading counts too, so a cloud just placed at an edge and moving inwards is left alone.
  if ((x < -edge && cloud->Speed < 0) || (x > edge && cloud->Speed > 0)) MySetCloud(cloud, false);
}

void Clouds::MyPause(bool paused) {
  for (Cloud* cloud : myClouds) SetVelocity(cloud, paused ? 0.0f : cloud->Speed);
}

float Clouds::MyRandomCloudSpeed() {
  engine::Random& random = engine::Random::Current();
  const float v = random.Value();
  const float f = random.Range(0.25f, 1.0f);
  return CloudSpeed(v, f, mySpeed);
}

float Clouds::MyRandomX() {
  const float w = MyScreenWidth();
  return engine::Random::Current().Range(-w / 2, w / 2);
}

float Clouds::MyRandomY(Cloud* cloud) {
  // Height 10 and top margin 1 spread the lanes from -4 to 4.
  const float half = MyScreenHeight() * 0.5f - myTopMargin;
  auto* holder = cloud->Object()->GetComponent<MyRandomPosition>();
  if (!holder || !myRandomPositions) return 0;
  return myRandomPositions->MySetRandomPosition(holder, -half, half);
}

float Clouds::MyScreenWidth() {
  return MyScreenSize::Instance()->MyScreenWidth(Object());
}
float Clouds::MyScreenHeight() {
  return MyScreenSize::Instance()->MyScreenHeight(Object());
}
