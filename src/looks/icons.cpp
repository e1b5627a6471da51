/*
 * Describes the gem icon as a distance formula, a five-cornered outline with five thin strokes cut
 * out of it, and registers it on first use.
 */
#include "src/looks/icons.h"

#include "engine/render/icon_shapes.h"

namespace looks {

engine::UiIcon GemIcon() {
  using namespace engine::icons;
  static const engine::UiIcon icon = engine::RegisterIcon("gem", [](float x, float y) {
    const engine::Vec2 p(x, y);
    const float body =
        Polygon(p, {{-0.75f, 0.25f}, {-0.42f, 0.6f}, {0.42f, 0.6f}, {0.75f, 0.25f}, {0, -0.72f}});
    // The strokes end on the outline's own corners, such as the tip at (0, -0.72), so moving a
    // corner above means moving it here too.
    const float facets = Union({Segment(p, {-0.75f, 0.25f}, {0.75f, 0.25f}, 0.035f),
                                Segment(p, {-0.22f, 0.25f}, {0, -0.72f}, 0.03f),
                                Segment(p, {0.22f, 0.25f}, {0, -0.72f}, 0.03f),
                                Segment(p, {-0.22f, 0.25f}, {-0.42f, 0.6f}, 0.03f),
                                Segment(p, {0.22f, 0.25f}, {0.42f, 0.6f}, 0.03f)});
    return Cut(body, facets);
  });
  return icon;
}

}  // namespace looks
