/*
 * Fills a recording while the app runs and writes it out at the end. The constructor redirects the
 * wall clock, listens to raw input and joins the app's systems. From then on the observer stores
 * touches, and RunPhase stores frame lengths and periodic state hashes; touches and hashes carry
 * the app clock's frame number.
 */
#include "src/replay/recorder.h"

#include <chrono>
#include <cmath>

#include "src/automation/state_hash.h"

namespace replay {

Recorder::Recorder(engine::App& app, const automation::GameView& game, Recording start)
    : app_(app), game_(game), recording_(std::move(start)) {
  const engine::DateTime begin = engine::WallClock::SystemNow();
  // The date follows played time alone: after 90 seconds of frames it reads begin plus 90 seconds,
  // however long they really took.
  app_.Wall().SetSource([begin, &app] { return begin.AddSeconds(app.Clock().Time()); });
  app_.RawInput().SetObserver([this](const std::vector<engine::RawPointerEvent>& batch) {
    for (const engine::RawPointerEvent& e : batch)
      recording_.touches.push_back({app_.Clock().FrameCount(), e});
  });
  app_.AddSystem(this);
}

Recorder::~Recorder() {
  // The observer holds this, so it must go before the recorder does.
  app_.RawInput().SetObserver(nullptr);
}

void Recorder::RunPhase(engine::FramePhase, engine::App&) {
  if (!clockTaken_) {
    // The clock as the run set it (a script sets its own): its reading less the time played.
    const auto now = app_.Wall().Now().Time().time_since_epoch();
    const auto played = std::chrono::milliseconds(std::llround(app_.Clock().Time() * 1000.0));
    recording_.wallStartMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count() - played.count();
    clockTaken_ = true;
  }
  const float dt = app_.Clock().DeltaTime();
  // Equal neighbours share an entry: 0.02, 0.02, 0.03 is kept as two of 0.02 and one of 0.03.
  if (!recording_.frames.empty() && recording_.frames.back().seconds == dt)
    ++recording_.frames.back().count;
  else
    recording_.frames.push_back({1, dt});
  const uint64_t frame = app_.Clock().FrameCount();
  if (frame % kCheckpointFrames == 0)
    recording_.checkpoints.push_back({frame, automation::StateHash(game_)});
}

std::string Recorder::Finish(const std::string& path) {
  const uint64_t frame = app_.Clock().FrameCount();
  // Skipped when RunPhase has already hashed this frame, so its checkpoint is not stored twice.
  if (recording_.checkpoints.empty() || recording_.checkpoints.back().frame != frame)
    recording_.checkpoints.push_back({frame, automation::StateHash(game_)});
  return WriteFile(recording_, path);
}

}  // namespace replay
