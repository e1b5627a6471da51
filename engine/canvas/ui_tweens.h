#pragma once
// Value tweens of interface elements, from their current value, with the default easing. Each
// belongs to the element, so destroying the element stops it without completing.

#include <functional>

#include "engine/flow/tween.h"
#include "engine/math/math.h"

namespace engine {

class FadeGroup;
class Graphic;
class RectTransform;
class ScrollView;

Tween TweenAlpha(Graphic& graphic, float to, float duration, std::function<void()> onComplete = {});
Tween TweenAlpha(FadeGroup& group, float to, float duration, std::function<void()> onComplete = {});
Tween TweenAnchoredPosition(RectTransform& rect, Vec2 to, float duration,
                            std::function<void()> onComplete = {});
Tween TweenHorizontalNormalizedPosition(ScrollView& view, float to, float duration,
                                        std::function<void()> onComplete = {});

}  // namespace engine
