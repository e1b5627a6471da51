/*
 * Reports a run in two ways: a terminal line redrawn in place while frames run, and a closing JSON
 * object. Both read the caller's tally, which the progress line holds by reference, so the tally
 * must outlive it.
 */
#include "src/autoplay/run_report.h"

#include <unistd.h>

namespace autoplay {

ProgressLine::ProgressLine(engine::App& app, const Tally& tally, long games, std::FILE* out,
                           bool quiet)
    : tally_(tally), games_(games), out_(out), on_(!quiet && isatty(fileno(out))) {
  // When quiet or not on a terminal it never joins the app, so nothing is drawn and Clear has
  // nothing to erase.
  if (on_) app.AddSystem(this);
}

ProgressLine::~ProgressLine() {
  Clear();
}

void ProgressLine::RunPhase(engine::FramePhase, engine::App&) {
  const Clock::time_point now = Clock::now();
  // Wall time, not frames, sets the pace: at most four redraws a second.
  if (now - last_ < std::chrono::milliseconds(250)) return;
  last_ = now;
  const double seconds = std::chrono::duration<double>(now - start_).count();
  const double rate = seconds > 0 ? tally_.games / seconds : 0;
  char games[32];
  if (games_ > 0)
    std::snprintf(games, sizeof games, "%ld/%ld", tally_.games, games_);
  else
    std::snprintf(games, sizeof games, "%ld", tally_.games);
  // Return to the line's start and erase it, so a shorter text leaves no tail; without a newline,
  // the flush makes it appear.
  std::fprintf(out_, "\r\033[Kgames %s, rounds %ld, baskets %ld, %.1f games/s", games,
               tally_.rounds, tally_.baskets, rate);
  std::fflush(out_);
  shown_ = true;
}

void ProgressLine::Clear() {
  if (!shown_) return;
  std::fputs("\r\033[K", out_);
  std::fflush(out_);
  shown_ = false;
}

nlohmann::ordered_json FinalLine(const Tally& tally, engine::App& app, double wallSeconds) {
  nlohmann::ordered_json line = tally.ToJson();
  line["frames"] = app.Clock().FrameCount();
  line["sim_seconds"] = app.Clock().Time();
  line["wall_seconds"] = wallSeconds;
  return line;
}

}  // namespace autoplay
