/*
 * Builds the list of ball options, each pairing a name, an unlock rule and a price with a finished
 * material. Materials come from three routes: plain paint, a recoloured basketball, or a generated
 * pattern laid over white paint by Patterned. Build runs on the first call to Balls, and later
 * calls share its result.
 */
#include "src/scene/ball_catalogue.h"

#include "src/looks/ball_patterns.h"
#include "src/looks/materials.h"

namespace ball_catalogue {

namespace {
using engine::Color;
using Unlock = MyCustomOption::MyUnlockType;

// Makes a new material for each call, so setting the picture on it affects no other ball. Polka
// Dot, Checkers and Soccer Ball take the default gloss.
std::shared_ptr<engine::Material> Patterned(std::shared_ptr<engine::Texture> picture,
                                            float gloss = 0.3f) {
  auto m = looks::Painted({1, 1, 1, 1}, gloss);
  m->mainTexture = std::move(picture);
  return m;
}

// The option is const from birth, so holders of the list cannot change a name or price.
std::shared_ptr<const MyCustomOption> Ball(const char* name, Unlock type, int cost,
                                           std::shared_ptr<engine::Material> material) {
  return std::make_shared<const MyCustomOption>(name, type, cost, std::move(material));
}

std::shared_ptr<const MyCustomOptionsList> Build() {
  namespace bp = ball_patterns;
  // Kept non-const only while it is filled; the return turns it into a pointer to const.
  auto list = std::make_shared<MyCustomOptionsList>();
  // The order here is the order on offer, with prices rising from 3 to 100 gems after the free
  // first ball. A new ball belongs where its price keeps that climb.
  list->Options = {
      Ball("Basketball", Unlock::AlwaysUnlocked, 0, looks::Basketball()),
      Ball("Cherry", Unlock::Gems, 3, looks::Painted({0.86f, 0.1f, 0.2f, 1}, 0.6f)),
      Ball("Lime", Unlock::Gems, 5, looks::Painted({0.55f, 0.88f, 0.2f, 1}, 0.5f)),
      Ball("Beach Ball", Unlock::Gems, 8, Patterned(bp::BeachBall(), 0.5f)),
      Ball("Polka Dot", Unlock::Gems, 10,
           Patterned(bp::PolkaDots({0.2f, 0.45f, 0.95f, 1}, {1, 1, 1, 1}))),
      Ball("Ice Blue", Unlock::Gems, 12,
           looks::Basketball({0.62f, 0.85f, 1, 1}, {0.95f, 0.98f, 1, 1})),
      Ball("Checkers", Unlock::Gems, 15,
           Patterned(bp::Checkers({0.1f, 0.1f, 0.12f, 1}, {0.97f, 0.97f, 0.97f, 1}))),
      Ball("Candy Stripe", Unlock::Gems, 20,
           Patterned(bp::CandyStripes({1, 0.45f, 0.65f, 1}, {1, 1, 1, 1}), 0.6f)),
      Ball("Soccer Ball", Unlock::Gems, 25, Patterned(bp::SoccerBall())),
      Ball("Watermelon", Unlock::Gems, 30, Patterned(bp::Watermelon(), 0.4f)),
      Ball("Eight Ball", Unlock::Gems, 40, Patterned(bp::EightBall(), 0.9f)),
      Ball("Midnight", Unlock::Gems, 50,
           looks::Basketball({0.08f, 0.08f, 0.12f, 1}, {1, 0.8f, 0.25f, 1})),
      Ball("Gold Rush", Unlock::Gems, 60, looks::Painted({1, 0.78f, 0.2f, 1}, 0.95f)),
      Ball("Galaxy", Unlock::Gems, 80, Patterned(bp::Galaxy(), 0.7f)),
      Ball("Rainbow", Unlock::Gems, 100, Patterned(bp::Rainbow(), 0.5f)),
  };
  return list;
}
}  // namespace

std::shared_ptr<const MyCustomOptionsList> Balls() {
  // A second Build would give equal-looking options at other addresses, and comparing them by
  // pointer would fail.
  static const std::shared_ptr<const MyCustomOptionsList> catalogue = Build();
  return catalogue;
}

}  // namespace ball_catalogue
