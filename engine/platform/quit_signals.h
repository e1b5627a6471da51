#pragma once
// SIGINT and SIGTERM as a polite quit: the handler only raises a flag, and the app system turns it
// into App::RequestQuit at the start of the next frame, so the normal quit path (and everything it
// saves) runs. A second signal while quitting ends the process at once.

#include "engine/platform/app.h"
#include "engine/platform/app_system.h"

namespace engine {

class QuitSignals : public AppSystem {
 public:
  QuitSignals();            // installs the handlers
  ~QuitSignals() override;  // restores the ones before
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

  FramePhases Phases() const override { return {FramePhase::PlatformEvents}; }
  void RunPhase(FramePhase phase, App& app) override;
  // Whether a signal has arrived since the handlers were installed.
  static bool Received();
};

}  // namespace engine
