// How well every label and icon of the interface reads over what is drawn around it, on every
// phone profile: a measuring tool, not a timed benchmark.
//
// For each profile it brings the game to its screens (the intro, the chooser on a locked ball, the
// first game's instructions, a game in play, the end window), holds each still and draws it over
// every sky colour with no cloud near, and over the palest skies with clouds swept across the whole
// screen. For every text run and icon of the game's interface it draws the element alone twice,
// in white and in black, over the same frame: where the two differ is the element's coverage.
// The element's core (pixels it covers fully) is compared with the ring of pixels just outside it
// (its outline where it has one, else whatever lies behind) by the contrast ratio of their
// relative luminances, (L1 + 0.05) / (L2 + 0.05). It prints, per profile, the worst element and
// its ratio, and how many fall short of 3:1.
//
// Usage: contrast_measure [--device NAME] [--shots DIR]   (DIR: the worst frame per profile)

#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/headless_game.h"
#include "engine/render/renderer.h"
#include "engine/render/ui_frame.h"
#include "engine/render/window.h"
#include "src/automation/buttons.h"
#include "src/automation/game_view.h"
#include "src/scene/game_scene.h"
#include "src/scenery/clouds.h"
#include "src/scenery/my_color_shifter.h"
#include "tests/support/contrast.h"

namespace {

constexpr float kFrame = 1.0f / 50;
constexpr double kGoal = 3.0;

const char* IconName(uint16_t id) {
  static constexpr const char* names[] = {"none",   "sound on", "sound off", "play", "pause",
                                          "share",  "leaders",  "trophy",    "star", "lock",
                                          "unlock", "close",    "hand",      "home", "retry",
                                          "left",   "right",    "check",     "heart"};
  return id < std::size(names) ? names[id] : "game icon";
}

struct Element {
  std::string name;
  contrast::Footprint footprint;
};

struct Worst {
  double ratio = 1e9;
  std::string element, screen, backdrop;
};

class Measure {
 public:
  Measure(bench::HeadlessGame& game) : game_(game) {}

  // Measures the screen as it stands, held still.
  void Screen(const std::string& screen) {
    Hold();
    Elements();
    auto& shifter = *game_.scene.scenery->GetComponent<MyColorShifter>();
    const size_t skies = shifter.AllColorPairs.size();
    shifter.ForceColor = true;
    for (size_t sky = 0; sky < skies; ++sky) {
      shifter.ForcedColorPairIndex = int(sky);
      CloudsAway();
      Frame(screen, "sky " + std::to_string(sky) + ", no cloud");
    }
    for (size_t sky : PalestSkies(shifter)) {
      shifter.ForcedColorPairIndex = int(sky);
      for (int layout = 0; CloudsAt(layout); ++layout)
        Frame(screen, "sky " + std::to_string(sky) + ", clouds " + std::to_string(layout));
    }
    shifter.ForceColor = false;
    game_.scene.cloudManager->MyPause(false);
  }

  const Worst& WorstSeen() const { return worst_; }
  const std::map<std::string, double>& PerElement() const { return perElement_; }
  const std::vector<uint8_t>& WorstFrame() const { return worstFrame_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  engine::Renderer& Renderer() { return game_.Host().GetWindow()->GetRenderer(); }

  // A frame that moves nothing: the screen as it stands, drawn again.
  void Hold() {
    game_.scene.cloudManager->MyPause(true);
    game_.Host().Step(0);
  }

  void Read(std::vector<uint8_t>& rgb) { Renderer().ReadFrame(rgb, width_, height_); }

  // Where every text run and icon shows, from the held frame.
  void Elements() {
    elements_.clear();
    const engine::UiDrawList app = contrast::AppItems(engine::UiFrame::Current().list);
    const int w = engine::Screen::Current().Width(), h = engine::Screen::Current().Height();
    for (size_t i = 0; i < app.items.size(); ++i) {
      Element e;
      float size = 0;
      contrast::Rows rows;
      if (!contrast::Describe(app, i, h, e.name, size, rows)) continue;
      if (app.items[i].kind == engine::UiDrawItem::Kind::Quad)
        e.name = std::string("icon ") + IconName(app.quads[app.items[i].index].iconId);
      if (contrast::Measure(Renderer(), game_.App().GetScene(), app, i, w, h, rows, size,
                            e.footprint))
        elements_.push_back(std::move(e));
    }
  }

  void Frame(const std::string& screen, const std::string& backdrop) {
    game_.Host().Step(0);
    std::vector<uint8_t> rgb;
    Read(rgb);
    for (const Element& e : elements_) {
      const double ratio = contrast::RatioIn(rgb, e.footprint);
      const std::string key = screen + ": " + e.name;
      auto [it, added] = perElement_.try_emplace(key, ratio);
      if (!added) it->second = std::min(it->second, ratio);
      if (ratio < worst_.ratio) {
        worst_ = {ratio, e.name, screen, backdrop};
        worstFrame_ = rgb;
      }
    }
  }

  void CloudsAway() {
    for (engine::GameObject* c : game_.scene.clouds)
      c->GetTransform().SetLocalPosition({0, 1000, 0});
  }

  // Places the clouds on the layout-th share of a grid over the whole view; false past the last.
  bool CloudsAt(int layout) {
    Clouds& clouds = *game_.scene.cloudManager;
    const float w = clouds.MyScreenWidth(), h = clouds.MyScreenHeight();
    const int columns = int(w / 4) + 2, rows = int(h / 2.5f) + 2;
    const int count = int(game_.scene.clouds.size());
    if (layout * count >= columns * rows) return false;
    for (int i = 0; i < count; ++i) {
      const int cell = (layout * count + i) % (columns * rows);
      const float x = -w * 0.5f + w * float(cell % columns) / float(columns - 1);
      const float y = -h * 0.5f + h * float(cell / columns) / float(rows - 1);
      game_.scene.clouds[size_t(i)]->GetTransform().SetLocalPosition({x, y, float(i % 3)});
    }
    return true;
  }

  // The two skies whose colours are lightest: where white clouds and white text meet.
  static std::vector<size_t> PalestSkies(const MyColorShifter& shifter) {
    std::vector<std::pair<float, size_t>> light;
    for (size_t i = 0; i < shifter.AllColorPairs.size(); ++i) {
      const MyColorPair& p = *shifter.AllColorPairs[i];
      const engine::Color a = p.MyTopColor(), b = p.MyBottomColor();
      light.push_back({-(a.r + a.g + a.b + b.r + b.g + b.b), i});
    }
    std::sort(light.begin(), light.end());
    std::vector<size_t> out;
    for (size_t i = 0; i < std::min<size_t>(2, light.size()); ++i) out.push_back(light[i].second);
    return out;
  }

  bench::HeadlessGame& game_;
  std::vector<Element> elements_;
  Worst worst_;
  std::map<std::string, double> perElement_;
  std::vector<uint8_t> worstFrame_;
  int width_ = 0, height_ = 0;
};

void Wait(bench::HeadlessGame& game, float seconds) {
  for (float t = 0; t < seconds; t += kFrame) game.Host().Step(kFrame);
}

bool Press(bench::HeadlessGame& game, const std::string& button) {
  const automation::ButtonLookup lookup =
      automation::FindPressableButton(game.App().GetScene(), button);
  if (!lookup.error.empty()) {
    std::fprintf(stderr, "%s\n", lookup.error.c_str());
    return false;
  }
  game.Host().Injector().Down(1, lookup.found.centre);
  game.Host().Step(kFrame);
  game.Host().Injector().Up(1, lookup.found.centre);
  game.Host().Step(kFrame);
  return true;
}

bool Until(bench::HeadlessGame& game, const std::string& state, float timeout) {
  automation::GameView view(game.scene);
  for (float t = 0; t < timeout; t += kFrame) {
    if (view.State() == state) return true;
    game.Host().Step(kFrame);
  }
  return view.State() == state;
}

std::unique_ptr<bench::HeadlessGame> Start(const std::string& device) {
  std::string error;
  auto game = bench::HeadlessGame::Start(true, error, device.c_str());
  if (!game)
    std::fprintf(stderr, "%s: the game does not start: %s\n", device.c_str(), error.c_str());
  return game;
}

// What one profile showed: each element's worst ratio, and the worst of all with its frame.
struct Result {
  Worst worst;
  std::map<std::string, double> elements;
  std::vector<uint8_t> frame;
  int width = 0, height = 0;

  void Add(const Measure& m) {
    for (const auto& [name, ratio] : m.PerElement()) elements[name] = ratio;
    if (m.WorstSeen().ratio < worst.ratio) {
      worst = m.WorstSeen();
      frame = m.WorstFrame();
      width = m.Width();
      height = m.Height();
    }
  }
};

// Every screen of one profile; false when one could not be reached.
bool MeasureDevice(const std::string& device, Result& result) {
  {
    const auto game = Start(device);
    if (!game) return false;
    Measure measure(*game);
    Wait(*game, 1.5f);
    measure.Screen("intro");
    automation::GameView view(game->scene);
    engine::Vec2 page{0, 0};
    if (view.PageCentre(1, page)) {
      game->Host().Injector().Down(1, page);
      game->Host().Step(kFrame);
      game->Host().Injector().Up(1, page);
      Wait(*game, 1.5f);
      measure.Screen("chooser");
    }
    if (!Press(*game, "PlayButton")) return false;
    Wait(*game, 1.5f);
    measure.Screen("instructions");
    result.Add(measure);
  }
  // A second run, past the first game's instructions, to a game in play and its end.
  const auto game = Start(device);
  if (!game) return false;
  Measure measure(*game);
  Wait(*game, 0.5f);  // the record is loaded by then
  MySavedData::Instance()->InstructionsShownOnce = true;
  MySavedData::Instance()->InstructionsShown = true;
  MySavedData::Instance()->BestScore = 3;
  if (!Press(*game, "PlayButton")) return false;
  Wait(*game, 0.7f);
  measure.Screen("playing");
  if (!Until(*game, "End", 15)) {
    std::fprintf(stderr, "%s: the game did not end\n", device.c_str());
    return false;
  }
  Wait(*game, 1.5f);
  measure.Screen("end window");
  result.Add(measure);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string only, shots;
  bool all = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--device") && i + 1 < argc)
      only = argv[++i];
    else if (!std::strcmp(argv[i], "--shots") && i + 1 < argc)
      shots = argv[++i];
    else if (!std::strcmp(argv[i], "--all"))
      all = true;
    else {
      std::fprintf(stderr, "usage: %s [--device NAME] [--shots DIR] [--all]\n", argv[0]);
      return 2;
    }
  }
  std::printf("%-14s %-8s %-10s  %-13s %s\n", "profile", "worst", "below 3:1", "screen",
              "worst element (backdrop)");
  bool failed = false, short_ = false;
  for (const engine::DeviceProfile& profile : engine::DeviceProfiles()) {
    if (!only.empty() && profile.name != only) continue;
    Result r;
    if (!MeasureDevice(profile.name, r)) {
      failed = true;
      continue;
    }
    int below = 0;
    for (const auto& [name, ratio] : r.elements) below += ratio < kGoal;
    const Worst& w = r.worst;
    std::printf("%-14s %5.2f:1  %3d of %-3zu  %-13s %s (%s)\n", profile.name.c_str(), w.ratio,
                below, r.elements.size(), w.screen.c_str(), w.element.c_str(), w.backdrop.c_str());
    if (all)
      for (const auto& [name, ratio] : r.elements)
        std::printf("    %6.2f  %s\n", ratio, name.c_str());
    std::fflush(stdout);
    short_ = short_ || w.ratio < kGoal;
    if (!shots.empty() && !r.frame.empty())
      stbi_write_png((shots + "/worst-" + profile.name + ".png").c_str(), r.width, r.height, 3,
                     r.frame.data(), r.width * 3);
  }
  return failed ? 1 : short_ ? 3 : 0;
}
