#pragma once
// A recorded game as a file: what it started from (seed, screen, player record, wall clock),
// every frame's length, every touch with the frame it came in, and the state's hash every so
// many frames, so a replay finds the first frame where it went another way. One JSON object,
// versioned; a file that is not one, or of another version, is refused with the reason.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/raw_input.h"

namespace replay {

inline constexpr const char* kFormat = "bankshot-replay";
inline constexpr int kVersion = 1;
// The state's hash is kept every this many frames.
inline constexpr uint64_t kCheckpointFrames = 50;

struct Recording {
  uint32_t seed = 0;
  std::string device;  // a phone profile's name; empty: the default window
  int windowWidth = 0, windowHeight = 0;
  std::optional<std::string> savedRecord;  // the save file's text at the start; none: no file
  int64_t wallStartMs = 0;                 // the wall clock at frame 0, ms since the epoch
  // Frame lengths, run-length coded: count frames of seconds each.
  struct Frames {
    uint64_t count;
    float seconds;
  };
  std::vector<Frames> frames;
  struct Touch {
    uint64_t frame;  // the frame that takes it in
    engine::RawPointerEvent event;
  };
  std::vector<Touch> touches;
  struct Checkpoint {
    uint64_t frame;
    std::string hash;
  };
  std::vector<Checkpoint> checkpoints;  // the last one is the final state's

  uint64_t FrameCount() const;
};

std::string ToText(const Recording& recording);
// The recording, or none with the reason in error.
std::optional<Recording> FromText(const std::string& text, std::string& error);
std::optional<Recording> ReadFile(const std::string& path, std::string& error);
// Empty, or why the file could not be written.
std::string WriteFile(const Recording& recording, const std::string& path);

}  // namespace replay
