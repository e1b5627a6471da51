#include "src/ui/my_stay_above.h"

#include "engine/canvas/rect_transform.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/game_object.h"

void MyStayAbove::RemapReferences(const engine::CloneMap& map) {
  map.Remap(myTarget);
  map.Remap(myCamera);
}

void MyStayAbove::Place() {
  auto* rect = Object()->GetComponent<engine::RectTransform>();
  engine::RectTransform* parent = rect ? rect->ParentRectTransform() : nullptr;
  if (!myTarget || !myCamera || !parent) return;
  // Nothing to keep clear while whatever it holds is hidden (the intro's pieces during play).
  bool showing = false;
  for (const engine::GameObject* child : Object()->Children())
    showing = showing || child->ActiveInHierarchy();
  if (!showing) return;
  const engine::Vec3 point = myTarget->GetTransform().Position() + engine::Vec3(0, myWorldRise, 0);
  const float screenY = myCamera->WorldToScreenPoint(point).y;
  // The parent's lower edge and its pixels per canvas unit, as laid out now.
  const auto corners = parent->ScreenCorners();
  const float height = parent->Rect().size.y;
  if (height <= 0) return;
  const float pixelsPerUnit = (corners[3].y - corners[0].y) / height;
  if (pixelsPerUnit <= 0) return;
  const float above = (screenY - corners[0].y) / pixelsPerUnit - height * rect->AnchorMin().y;
  engine::Vec2 offset = rect->OffsetMin();
  offset.y = above + myGap;
  rect->SetOffsetMin(offset);
}
