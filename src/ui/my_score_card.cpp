/*
 * Splits the summary text into lines, picks out the purely numeric ones and passes the first and
 * last to Show, which fits each into its label. The work is done only in frames where the text has
 * changed.
 */
#include "src/ui/my_score_card.h"

#include <algorithm>

#include "engine/canvas/rect_transform.h"
#include "engine/scene/clone_map.h"

namespace {
// The display face's figures run a little under 0.62 of the font size each.
constexpr float kFigureWidth = 0.62f;

bool IsNumber(std::string_view line) {
  return !line.empty() && line.find_first_not_of("0123456789") == std::string_view::npos;
}
}  // namespace

void MyScoreCard::LateUpdate() {
  if (!mySummary || mySummary->text == shown_) return;
  shown_ = mySummary->text;
  // The first number is the score, the last the best score.
  std::string_view first, last;
  // The views point into shown_, so it must stay unchanged until both Show calls are done.
  std::string_view rest = shown_;
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    if (IsNumber(line)) {
      if (first.empty()) first = line;
      last = line;
    }
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  Show(myScore, scoreSize_, first);
  Show(myBest, bestSize_, last);
}

void MyScoreCard::Show(engine::Label* label, float& fullSize, std::string_view number) {
  if (!label) return;
  // Taken once, before any shrinking, so a later short number returns to full size.
  if (fullSize <= 0) fullSize = label->fontSize;
  label->text = number;
  const engine::RectTransform* box = label->Rect();
  const float room = box ? box->SizeDelta().x : 0;
  const float width = float(number.size()) * kFigureWidth * fullSize;
  // Five figures at size 100 need 310 units; in a box of 248 the size becomes 80.
  label->fontSize = room > 0 && width > room ? fullSize * room / width : fullSize;
}

void MyScoreCard::RemapReferences(const engine::CloneMap& map) {
  map.Remap(mySummary);
  map.Remap(myScore);
  map.Remap(myBest);
}
