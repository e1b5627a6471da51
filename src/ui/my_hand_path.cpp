#include "src/ui/my_hand_path.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/rect_transform.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/game_object.h"

void MyHandPath::MySetStroke(const engine::Vec3& middle, float degrees) {
  myHasStroke = true;
  myMiddle = middle;
  myDegrees = degrees;
  Place();
}

void MyHandPath::RemapReferences(const engine::CloneMap& map) {
  map.Remap(myCamera);
  map.Remap(myHand);
  map.Remap(myInk);
  for (Follower& f : myFollowers) map.Remap(f.image);
}

void MyHandPath::LateUpdate() {
  // After the tweens have moved the hand and the framing has placed the camera.
  Place();
  Follow();
}

void MyHandPath::Place() {
  auto* lane = Object()->GetComponent<engine::RectTransform>();
  engine::RectTransform* parent = lane ? lane->ParentRectTransform() : nullptr;
  if (!myHasStroke || !myCamera || !parent) return;
  // The lane is anchored at its parent's pivot, so its anchored position is the parent's own
  // coordinate of the stroke's middle.
  const engine::Vec3 screen = myCamera->WorldToScreenPoint(myMiddle);
  const engine::Vec2 at = parent->ScreenToLocal({screen.x, screen.y});
  if (lane->AnchoredPosition() != at) lane->SetAnchoredPosition(at);
  // The view looks along +z at the plane z = 0: a slope in the world is the same on screen.
  // Turned only when the turn differs: compared as read back in degrees, an angle can come back
  // a whole turn away, and the interface would be laid out again each frame for nothing.
  engine::Transform& t = Object()->GetTransform();
  const engine::Quat along = engine::QuatFromEulerDegrees({0, 0, myDegrees});
  if (t.LocalRotation() != along) t.SetLocalRotation(along);
  // The hand and its copies stay upright however the lane turns.
  const engine::Quat upright = engine::QuatFromEulerDegrees({0, 0, -myDegrees});
  auto stand = [&](engine::Image* image) {
    if (!image) return;
    engine::Transform& it = image->Object()->GetTransform();
    if (it.LocalRotation() != upright) it.SetLocalRotation(upright);
  };
  stand(myHand);
  for (const Follower& f : myFollowers) stand(f.image);
}

void MyHandPath::Follow() {
  if (!myHand) return;
  auto* hand = myHand->Object()->GetComponent<engine::RectTransform>();
  if (!hand) return;
  const engine::Vec2 tip = hand->AnchoredPosition();
  // Screen offsets turned into the lane's frame.
  const float r = -myDegrees * 3.14159265f / 180;
  const float c = std::cos(r), s = std::sin(r);
  for (const Follower& f : myFollowers) {
    if (!f.image) continue;
    auto* rect = f.image->Object()->GetComponent<engine::RectTransform>();
    const engine::Vec2 at =
        tip + engine::Vec2(c * f.offset.x - s * f.offset.y, s * f.offset.x + c * f.offset.y);
    if (rect && rect->AnchoredPosition() != at) rect->SetAnchoredPosition(at);
    f.image->SetAlpha(myHand->Alpha() * f.alpha);
  }
  if (auto* ink = myInk ? myInk->Object()->GetComponent<engine::RectTransform>() : nullptr) {
    const float height = ink->SizeDelta().y;
    const engine::Vec2 size(std::max(height, tip.x - ink->AnchoredPosition().x + height / 2),
                            height);
    if (ink->SizeDelta() != size) ink->SetSizeDelta(size);
  }
}
