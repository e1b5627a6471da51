/*
 * Checks nesting with one pass over the text, and shortens text for quoting without splitting a
 * character.
 */
#include "src/core/input_limits.h"

namespace input_limits {

std::string NestingProblem(std::string_view text) {
  size_t depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // Depth 64 passes; the 65th open bracket is refused.
      if (++depth > kDeepestJson)
        return "it nests lists and objects deeper than " + std::to_string(kDeepestJson) + " levels";
    } else if ((c == ']' || c == '}') && depth > 0) {
      // A stray closer at depth 0 is ignored, since the unsigned count would wrap.
      --depth;
    }
  }
  return "";
}

std::string Excerpt(std::string_view text, size_t bytes) {
  if (text.size() <= bytes) return std::string(text);
  // text[cut] is the first byte dropped; while it continues a character, the cut moves back.
  size_t cut = bytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "\xE2\x80\xA6";
}

}  // namespace input_limits
