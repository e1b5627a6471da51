#pragma once
// The ball catalogue asset: every ball look on offer, in the chooser's order. The basketball comes
// first and is always unlocked; the others are plain or patterned balls that cost from a few gems
// to many. An option's name is its save ID in the player record, so a name, once shipped, stays.

#include <memory>

#include "src/ui/my_custom_option.h"

namespace ball_catalogue {

// Made once and shared: the options are assets, told apart by identity.
std::shared_ptr<const MyCustomOptionsList> Balls();

}  // namespace ball_catalogue
