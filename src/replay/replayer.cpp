/*
 * Drives the app one recorded frame at a time and checks it on the way. Run calls Step, and the
 * app calls back into RunPhase, which pushes the frame's touches in one phase and compares the
 * state's hash in the other. The two share cursors that only move forward and one outcome, so a
 * Replayer plays its recording once. The app, game view and recording are held by reference and
 * must outlive it.
 */
#include "src/replay/replayer.h"

#include "src/automation/state_hash.h"

namespace replay {

Replayer::Replayer(engine::App& app, const automation::GameView& game, const Recording& recording)
    : app_(app), game_(game), recording_(recording) {
  const engine::DateTime begin{
      engine::DateTime::TimePoint(engine::DateTime::Duration(recording.wallStartMs))};
  // Wall time follows the app's clock, not the real one: two seconds of played frames move it two
  // seconds on, however fast they ran.
  app_.Wall().SetSource([begin, &app] { return begin.AddSeconds(app.Clock().Time()); });
  app_.AddSystem(this);
}

Replayer::~Replayer() = default;

void Replayer::RunPhase(engine::FramePhase phase, engine::App&) {
  const uint64_t frame = app_.Clock().FrameCount();
  if (phase == engine::FramePhase::PlatformEvents) {
    // In before the finger layer takes the frame's input, as the window's touches come.
    const auto& touches = recording_.touches;
    // Touches go in list order. With frames 3, 3 and 5, frame 3 pushes two and the third waits for
    // frame 5.
    while (nextTouch_ < touches.size() && touches[nextTouch_].frame <= frame)
      app_.RawInput().Push(touches[nextTouch_++].event);
    return;
  }
  const auto& checkpoints = recording_.checkpoints;
  // Equality means a checkpoint whose frame has passed is never compared, and it holds back those
  // behind it: after 100, an entry for 50 stays next until Run reports it as missed.
  if (nextCheckpoint_ < checkpoints.size() && checkpoints[nextCheckpoint_].frame == frame) {
    const std::string hash = automation::StateHash(game_);
    if (hash != checkpoints[nextCheckpoint_].hash && !outcome_.diverged) {
      outcome_.diverged = true;
      outcome_.divergedAt = frame;
      outcome_.expected = checkpoints[nextCheckpoint_].hash;
      outcome_.got = hash;
    }
    ++nextCheckpoint_;
  }
}

ReplayOutcome Replayer::Run() {
  for (const Recording::Frames& run : recording_.frames) {
    for (uint64_t i = 0; i < run.count; ++i) {
      // A difference found during a step ends the run before the next one. These early returns
      // leave the checkpoint counts at zero.
      if (outcome_.diverged) return outcome_;
      if (app_.QuitRequested()) {
        outcome_.stoppedEarly = true;
        return outcome_;
      }
      app_.Step(run.seconds);
      ++outcome_.frames;
    }
  }
  outcome_.checkpointsCompared = nextCheckpoint_;
  outcome_.checkpoints = recording_.checkpoints.size();
  if (nextCheckpoint_ < recording_.checkpoints.size())
    outcome_.missedCheckpointFrame = recording_.checkpoints[nextCheckpoint_].frame;
  return outcome_;
}

// The order of the tests matters: the counts are filled in only when every frame was played, so
// the two early endings must be ruled out first.
std::string DescribeDivergence(const ReplayOutcome& o) {
  if (o.diverged)
    return "the replay went another way at frame " + std::to_string(o.divergedAt) +
           ": the state's hash there is " + o.got + ", the recording's " + o.expected +
           ": the game has changed since it was recorded (or the recording has)";
  if (o.stoppedEarly)
    return "the replay ended at frame " + std::to_string(o.frames) +
           ", before the recording's end: the game quit where the recorded one went on";
  if (o.checkpointsCompared < o.checkpoints)
    return "the replay played all " + std::to_string(o.frames) + " frames but compared only " +
           std::to_string(o.checkpointsCompared) + " of the recording's " +
           std::to_string(o.checkpoints) + " checkpoints: the next is at frame " +
           std::to_string(o.missedCheckpointFrame) +
           (o.missedCheckpointFrame > o.frames ? ", past the recording's end" : ", out of order") +
           "; the recording is damaged";
  return "";
}

}  // namespace replay
