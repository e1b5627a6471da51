/*
 * Plays the burst by starting tweens on objects that already exist: a slide and a turning fade for
 * each piece, and one longer tween for the banner. Each piece hides itself when its fade ends, and
 * so does the banner, so the element is back in its starting state for the next play.
 */
#include "src/ui/my_ui_burst.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/rect_transform.h"
#include "engine/canvas/ui_tweens.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/game_object.h"

namespace {
constexpr float kBurstTau = 6.2831853f;

void HideBurstPart(engine::Component* c) {
  if (c) c->Object()->SetActive(false);
}
}  // namespace

void MyUiBurst::Start() {
  for (engine::Graphic* piece : myPieces) HideBurstPart(piece);
  HideBurstPart(myBanner);
}

void MyUiBurst::MyPlay() {
  const size_t n = myPieces.size();
  playing_ = true;
  for (size_t i = 0; i < n; ++i) {
    engine::Graphic* piece = myPieces[i];
    if (!piece) continue;
    engine::RectTransform* rect = piece->Rect();
    if (!rect) continue;
    // The fade runs on the piece and the slide on its rect, so both are cleared; an old fade left
    // running would hide the piece in the middle of the new burst.
    engine::TweenManager::Current().KillAll(piece);
    engine::TweenManager::Current().KillAll(rect);
    // Even spokes with a fixed wobble of angle and reach, so it reads as thrown, not drawn;
    // no random draw, so the game's random sequence is left alone.
    const float angle = kBurstTau * (float(i) + 0.3f * float(i % 3)) / float(n);
    // The remainder runs from 0 to 4, so the reach lies between 0.6 and 1.0 of myDistance: pieces
    // 0, 1 and 2 get 0.6, 0.8 and 1.0.
    const float reach = myDistance * (0.6f + 0.4f * float((i * 7) % 5) / 4);
    const engine::Vec2 to{reach * std::cos(angle), reach * std::sin(angle) + 0.15f * reach};
    piece->Object()->SetActive(true);
    rect->SetAnchoredPosition({0, 0});
    engine::TweenAnchoredPosition(*rect, to, kSeconds);
    // Neighbours turn opposite ways by differing amounts: -180, 240, -300 and 360 degrees for the
    // first four.
    const float spin = (i % 2 ? 1.0f : -1.0f) * (180 + 60 * float(i % 4));
    engine::TweenFloat(
        *piece, 0, 1, kSeconds,
        [piece, spin](float v) {
          const float s = 0.5f + 0.7f * v;
          piece->GetTransform().SetLocalScale({s, s, 1});
          piece->GetTransform().SetLocalEulerAngles({0, 0, spin * v});
          // Opaque up to 0.55, then falling evenly to zero at 1; at 0.775 it is half gone.
          piece->SetAlpha(v < 0.55f ? 1 : 1 - (v - 0.55f) / 0.45f);
        },
        [piece] { HideBurstPart(piece); });
  }
  if (myBanner) {
    engine::FadeGroup* label = myBanner;
    engine::TweenManager::Current().KillAll(label);
    label->Object()->SetActive(true);
    // A pop past full size and back, held, then a fade.
    engine::TweenFloat(
        *label, 0, 1, kLabelSeconds,
        [label](float v) {
          // The scale climbs from 0.4 to 1.2 while v goes to 0.18, then settles to 1 by 0.3.
          const float grow = std::min(1.0f, v / 0.18f);
          const float s =
              grow < 1 ? 0.4f + 0.8f * grow : 1.2f - 0.2f * std::min(1.0f, (v - 0.18f) / 0.12f);
          label->GetTransform().SetLocalScale({s, s, 1});
          label->alpha = v < 0.7f ? 1 : 1 - (v - 0.7f) / 0.3f;
        },
        [this, label] {
          HideBurstPart(label);
          playing_ = false;
        });
  } else {
    playing_ = false;
  }
}

void MyUiBurst::RemapReferences(const engine::CloneMap& map) {
  map.Remap(myPieces);
  map.Remap(myBanner);
}
