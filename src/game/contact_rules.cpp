/*
 * KindsOf turns a touched object into contact kinds, OutcomeOf turns a kind into its effects, and
 * PlayContactSound plays the sound among them. The first two change no game state, so the caller
 * has to apply the effects.
 */
#include "src/game/contact_rules.h"

#include "engine/scene/game_object.h"
#include "src/services/my_sounds.h"

ContactOutcome OutcomeOf(BallContact kind) {
  switch (kind) {
    case BallContact::Wall:
      return {.sound = ContactSound::Bounce};
    case BallContact::Backboard:
      return {.costsSwish = true, .sound = ContactSound::Bounce};
    case BallContact::Line:
      return {.hitsLine = true, .sound = ContactSound::Bounce};
    case BallContact::NetRing:
      // A clean swish may brush the net: it sounds, and the swish stands.
      return {.sound = ContactSound::HitNet};
    case BallContact::Rim:
      return {.costsSwish = true, .sound = ContactSound::HitRim};
    case BallContact::Court:
      return {.lands = true};
    case BallContact::Gem:
      return {.collectsGem = true, .sound = ContactSound::HitGem};
  }
  // Reached only for a value outside the enumeration, which gets no effect and no sound.
  return {};
}

ContactKinds KindsOf(const engine::GameObject& touched, const CourtParts& parts) {
  ContactKinds found;
  // Writes without a bounds check: the six tests below add at most one entry each, which just
  // fills the array of six. A seventh test needs a larger array.
  const auto add = [&found](BallContact kind) { found.kinds[found.count++] = kind; };
  if (&touched == parts.leftSide) add(BallContact::Wall);
  if (&touched == parts.rightSide) add(BallContact::Wall);
  // An object that is the rim and also lies on this layer yields Backboard, then Rim, and so gets
  // both outcomes.
  if (parts.backboardLayer >= 0 && touched.Layer() == parts.backboardLayer)
    add(BallContact::Backboard);
  if (parts.lineLayer >= 0 && touched.Layer() == parts.lineLayer) add(BallContact::Line);
  if (&touched == parts.net) add(BallContact::NetRing);
  if (&touched == parts.rim) add(BallContact::Rim);
  return found;
}

void PlayContactSound(ContactSound sound) {
  switch (sound) {
    case ContactSound::None:
      return;
    case ContactSound::Bounce:
      return MySounds::Instance()->MyPlayBounce();
    case ContactSound::HitRim:
      return MySounds::Instance()->MyPlayHitRim();
    case ContactSound::HitNet:
      return MySounds::Instance()->MyPlayHitNet();
    case ContactSound::HitGem:
      return MySounds::Instance()->MyPlayHitGem();
  }
}
