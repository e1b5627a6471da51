/*
 * Each function reads the element's present value once as the start, then passes a setter for the
 * tween to call with the values in between. The setters hold a plain pointer to the element, which
 * is why the element is also given as the tween's owner: the tween must not outlive it.
 */
#include "engine/canvas/ui_tweens.h"

#include "engine/canvas/fade_group.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/scroll_view.h"

namespace engine {

Tween TweenAlpha(Graphic& graphic, float to, float duration, std::function<void()> onComplete) {
  Graphic* g = &graphic;
  return TweenFloat(
      graphic, graphic.Alpha(), to, duration, [g](float a) { g->SetAlpha(a); },
      std::move(onComplete));
}

Tween TweenAlpha(FadeGroup& group, float to, float duration, std::function<void()> onComplete) {
  FadeGroup* g = &group;
  return TweenFloat(
      group, group.alpha, to, duration, [g](float a) { g->alpha = a; }, std::move(onComplete));
}

Tween TweenAnchoredPosition(RectTransform& rect, Vec2 to, float duration,
                            std::function<void()> onComplete) {
  RectTransform* r = &rect;
  return TweenVec2(
      rect, rect.AnchoredPosition(), to, duration,
      [r](const Vec2& p) { r->SetAnchoredPosition(p); }, std::move(onComplete));
}

Tween TweenHorizontalNormalizedPosition(ScrollView& view, float to, float duration,
                                        std::function<void()> onComplete) {
  ScrollView* v = &view;
  // Only the fraction is tweened. The setter measures view and content anew at each step, so a
  // size change midway is followed.
  return TweenFloat(
      view, view.HorizontalNormalizedPosition(), to, duration,
      [v](float x) { v->SetHorizontalNormalizedPosition(x); }, std::move(onComplete));
}

}  // namespace engine
