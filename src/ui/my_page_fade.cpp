#include "src/ui/my_page_fade.h"

#include <algorithm>

#include "engine/scene/clone_map.h"
#include "src/ui/my_ball_choice.h"

void MyPageFade::LateUpdate() {
  if (!myPage || !myFade) return;
  // Page widths from the middle: 1 or nearer is whole, 1.5 or farther is gone.
  myFade->alpha = std::clamp((1.5f - myPage->myPositionFromCenter) * 2, 0.0f, 1.0f);
  // A page that is not drawn takes no taps either.
  myFade->blocksRaycasts = myFade->alpha > 0;
}

void MyPageFade::RemapReferences(const engine::CloneMap& map) {
  map.Remap(myPage);
  map.Remap(myFade);
}
