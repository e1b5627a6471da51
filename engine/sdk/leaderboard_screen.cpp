// The leaderboard service's own screen: a card over the dimmed game with each leaderboard's best
// scores, best first, and a close button.

#include "engine/render/ui_icons.h"
#include "engine/sdk/leaderboard_service.h"
#include "engine/sdk/overlay.h"

namespace engine::sdk {

namespace {
using overlay::kInk;
using overlay::kQuiet;
constexpr Color kHeader{0.11f, 0.45f, 0.32f, 1};
constexpr Color kRowShade{0.93f, 0.95f, 0.94f, 1};
}  // namespace

// Builds the whole card anew for each state. ShowLeaderboardUI calls it once with Loading and
// again when the worker's answer arrives. The states that show a message come with no boards, so
// the loop below adds nothing under it.
void LeaderboardService::BuildScreen(
    const std::vector<std::pair<std::string, std::vector<LeaderboardEntry>>>& boards,
    ScreenRows rows) {
  // The second build would otherwise leave the loading card in the scene with no handle to destroy
  // it by.
  CloseLeaderboardUI();
  Scene& scene = *Scene::Current();
  GameObject* root = overlay::Root(scene, "Leaderboard Screen", 5);
  GameObject* dim = overlay::Box(scene, "Dim", root, {0, 0}, {1, 1})->Object();
  overlay::Fill(dim, {0, 0, 0, 0.6f});  // catches touches: the game beneath is not pressed
  GameObject* card =
      overlay::Box(scene, "Card", root, {0, 0}, {1, 1}, {70, 260}, {-70, -240})->Object();
  overlay::Fill(card, {1, 1, 1, 1}, Image::Shape::RoundedRect, 48);

  GameObject* header =
      overlay::Box(scene, "Header", card, {0, 1}, {1, 1}, {0, -220}, {0, 0})->Object();
  overlay::Fill(header, kHeader, Image::Shape::RoundedRect, 48);
  GameObject* headerText =
      overlay::Box(scene, "Title", header, {0, 0}, {1, 1}, {60, 20}, {-200, 0})->Object();
  overlay::Text(headerText, "Leaderboards", 72, {1, 1, 1, 1}, true, TextAlign::Left);
  GameObject* close =
      overlay::At(scene, "Button_CloseLeaderboard", header, {1, 0.5f}, {-100, 0}, {120, 120})
          ->Object();
  overlay::ButtonOn(close, {1, 1, 1, 0.2f}, Image::Shape::Circle, 0,
                    [this] { CloseLeaderboardUI(); });
  GameObject* x = overlay::At(scene, "Icon", close, {0.5f, 0.5f}, {0, 0}, {64, 64})->Object();
  Image* cross = overlay::Fill(x, {1, 1, 1, 1}, Image::Shape::Sprite);
  cross->sprite.icon = UiIcon::Close;
  // The icon lies over the button, so it must not take the press meant for it.
  cross->raycastTarget = false;

  // Hangs one line of text from the card's top edge. A top of -260 with a height of 110 covers
  // -370 to -260; left and right are insets from the card's sides.
  auto line = [&](const std::string& name, float top, float height, const std::string& text,
                  float size, Color color, bool bold, TextAlign align, float left = 60,
                  float right = -60) {
    GameObject* o =
        overlay::Box(scene, name, card, {0, 1}, {1, 1}, {left, top - height}, {right, top})
            ->Object();
    overlay::Text(o, text, size, color, bold, align);
    return o;
  };

  // The header takes the top 220 units, which leaves a gap of 40.
  float top = -260;
  if (rows == ScreenRows::NotSignedIn) {
    line("Message", top, 120, "Sign in to see the leaderboards.", 50, kQuiet, false,
         TextAlign::Center);
  } else if (rows == ScreenRows::Unavailable) {
    line("Message", top, 120, "The leaderboards cannot be read just now.", 50, kQuiet, false,
         TextAlign::Center);
  } else if (rows == ScreenRows::Loading || boards.empty()) {
    line("Message", top, 120, "Loading...", 50, kQuiet, false, TextAlign::Center);
  }
  // Here top moves down as lines are added: 120 for a title, 110 for a row, 30 after a board. With
  // two scores in the first board, its title is at -260, the rows at -380 and -490, and the next
  // title at -630.
  for (const auto& [title, entries] : boards) {
    line("Board", top, 110, title, 60, kInk, true, TextAlign::Left);
    top -= 120;
    if (entries.empty()) {
      line("Empty", top, 100, "No scores yet: play a game!", 46, kQuiet, false, TextAlign::Left);
      top -= 110;
    }
    for (size_t i = 0; i < entries.size(); ++i) {
      const LeaderboardEntry& e = entries[i];
      // Shades ranks 1, 3, 5 and so on, and is created before the row's texts so that it lies
      // beneath them.
      if (i % 2 == 0) {
        GameObject* shade =
            overlay::Box(scene, "Shade", card, {0, 1}, {1, 1}, {40, top - 100}, {-40, top})
                ->Object();
        overlay::Fill(shade, kRowShade, Image::Shape::RoundedRect, 20);
      }
      line("Rank", top, 100, std::to_string(i + 1), 50, kQuiet, true, TextAlign::Left, 70);
      // The local user's own row is found by player name and set in bold.
      line("Player", top, 100, e.player, 50, kInk, e.player == options_.playerName, TextAlign::Left,
           180);
      line("Score", top, 100, std::to_string(e.score), 54, kInk, true, TextAlign::Right);
      top -= 110;
    }
    top -= 30;
  }
  GameObject* footer =
      overlay::Box(scene, "Footer", card, {0, 0}, {1, 0}, {60, 30}, {-60, 130})->Object();
  overlay::Text(footer, IsAuthenticated() ? "Signed in as " + options_.playerName : "Not signed in",
                40, kQuiet, false, TextAlign::Left);
  // ShowLeaderboardUI, CloseLeaderboardUI and the worker's late answer all go by this handle to
  // tell whether a screen is open.
  screen_ = root;
}

}  // namespace engine::sdk
