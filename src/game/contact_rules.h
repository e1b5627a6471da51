#pragma once
// What touching each part of the court does to a ball: whether it costs the swish, is a line hit,
// is a landing or collects the gem, and which sound it makes. Decided here once, for the game's
// sensors and for the autoplay player's scratch court, so the two cannot drift apart.

#include <array>
#include <cstddef>

namespace engine {
class GameObject;
}

enum class BallContact { Wall, Backboard, Line, NetRing, Rim, Court, Gem };

enum class ContactSound { None, Bounce, HitRim, HitNet, HitGem };

struct ContactOutcome {
  bool costsSwish = false;
  bool hitsLine = false;     // reported with the bar, which may break
  bool lands = false;        // the ball is judged: the next round or the end of the game
  bool collectsGem = false;  // one more gem, if the gem is offered
  ContactSound sound = ContactSound::None;
  bool operator==(const ContactOutcome&) const = default;
};

ContactOutcome OutcomeOf(BallContact kind);

// The parts of one court that a ball's solid contacts are told apart by.
struct CourtParts {
  const engine::GameObject* leftSide = nullptr;
  const engine::GameObject* rightSide = nullptr;
  const engine::GameObject* net = nullptr;  // the object that carries the net ring
  const engine::GameObject* rim = nullptr;
  int backboardLayer = -1;
  int lineLayer = -1;
};

// The kinds a touched solid object is, in the order their effects apply. The tests are
// independent, so one object may be of several kinds; a fixed array keeps a contact from
// allocating in the middle of play.
struct ContactKinds {
  std::array<BallContact, 6> kinds{};
  size_t count = 0;
  const BallContact* begin() const { return kinds.data(); }
  const BallContact* end() const { return kinds.data() + count; }
};
ContactKinds KindsOf(const engine::GameObject& touched, const CourtParts& parts);

// The outcome's sound, through the game's sound player (which obeys the sound switch).
void PlayContactSound(ContactSound sound);
