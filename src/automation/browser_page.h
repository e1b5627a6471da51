#pragma once
// What the page can ask the running game, so the browser build is driven and checked the way the
// desktop's automation interface is: the state dump, and where a button or a point of the rules'
// frame shows on the page (for real touches there). Reached from JavaScript as
// Module.bankshot.dump(), .buttonAt(name) and .worldAt(x, y) (web/page.js).

#include <string>

#include "engine/platform/app.h"
#include "engine/render/window.h"
#include "src/automation/game_view.h"

namespace browser_page {

// Answers the page's questions about this game while it lives; after it, they answer null (a
// scripted run's main has returned).
class Exposure {
 public:
  Exposure(engine::App& app, engine::Window* window, const automation::GameView& view,
           const std::string& dataFolder);
  ~Exposure();
  Exposure(const Exposure&) = delete;
  Exposure& operator=(const Exposure&) = delete;
};

}  // namespace browser_page
