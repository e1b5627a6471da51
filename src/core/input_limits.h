#pragma once
// What the game takes in from files it did not write itself this run (the save file, scripts,
// replays): how large and how deeply nested such a file may be, checked before it is parsed, and
// how much of its content a message may quote.

#include <cstddef>
#include <string>
#include <string_view>

namespace input_limits {

// A record is a few hundred bytes; anything far larger is not one of ours.
inline constexpr size_t kLargestSaveFile = 1 << 20;
// Far beyond a hand-written script or days of recorded play, and small enough to parse at once.
inline constexpr size_t kLargestScript = 16 << 20;
inline constexpr size_t kLargestReplay = 64 << 20;
// The formats nest three deep; this leaves room and keeps every walk over a value shallow.
inline constexpr size_t kDeepestJson = 64;
// A message quotes at most this many bytes of what it complains about.
inline constexpr size_t kExcerptBytes = 120;

// Why the JSON text nests deeper than kDeepestJson, or empty. Looks at the brackets outside
// strings only, so it is cheap and runs before any parser.
std::string NestingProblem(std::string_view text);

// The text when short, else its first bytes (cut at the start of a UTF-8 character) and "…".
std::string Excerpt(std::string_view text, size_t bytes = kExcerptBytes);

}  // namespace input_limits
