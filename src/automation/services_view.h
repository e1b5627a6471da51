#pragma once
// The phone's services as a script sees them: the adverts, the leaderboard, the shares and the
// links, read from the stand-ins and the game's wrappers for the state dump; and the one hold a
// scripted run puts on them, so their answers arrive on the frame after the request however fast
// or loaded the machine is.

#include <nlohmann/json.hpp>

namespace automation {

// The dump's service members: each a JSON value, empty (or false) where the service is missing.
nlohmann::ordered_json AdsState();
nlohmann::ordered_json LeaderboardState();
nlohmann::ordered_json Shares();
nlohmann::ordered_json OpenedUrls();

// Waits until the stand-ins have given every answer due so far; a frame run after this sees each
// of them handed over to the main thread.
void AwaitServiceAnswers();

// Whether an interstitial covers the screen (the "ad" step closes it through its close button).
bool InterstitialShowing();

}  // namespace automation
