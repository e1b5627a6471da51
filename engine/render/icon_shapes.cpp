/*
 * Describes icons as signed distances and turns them into pixels. Small functions measure the
 * distance from a point to one primitive, Union and Cut combine those, and Distance picks the
 * combination for an icon id. Ids from UiIcon::Count upward belong to shapes added by
 * RegisterIcon, kept in a list that only grows, so an id handed out stays valid. Rasterise samples
 * Distance over the pixel grid and relies on it changing no faster than the point moves, which
 * lets it fill whole blocks from one sample.
 */
#include "engine/render/icon_shapes.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/assert.h"

#include "engine/math/math.h"

namespace engine {
namespace {
struct RegisteredIcon {
  std::string name;
  IconShape shape;
};
// A static inside the function is built on first use, so an icon can be registered while other
// statics are still being initialised.
std::vector<RegisteredIcon>& RegisteredIcons() {
  static std::vector<RegisteredIcon> icons;
  return icons;
}
}  // namespace

// An id is UiIcon::Count plus the place in the list, so the third new name gets Count + 2. A name
// already registered returns its existing id, and the shape passed with it is dropped.
UiIcon RegisterIcon(const std::string& name, IconShape shape) {
  auto& all = RegisteredIcons();
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i].name == name) return UiIcon(int(UiIcon::Count) + int(i));
  // Checked before the icon is added, so the highest id is kMaxIcons - 1, the last place in the
  // atlas's per-icon arrays.
  ENGINE_ASSERT(IconCount() < kMaxIcons, "Too many icons registered; the atlas has no room.");
  ENGINE_ASSERT(shape != nullptr, "An icon needs a shape.");
  all.push_back({name, std::move(shape)});
  return UiIcon(int(UiIcon::Count) + int(all.size()) - 1);
}

// One past the highest id in use, built-in and registered together.
int IconCount() {
  return int(UiIcon::Count) + int(RegisteredIcons().size());
}
}  // namespace engine

namespace engine::icons {
using glm::vec2;

float Circle(vec2 p, vec2 c, float r) {
  return glm::length(p - c) - r;
}
// Insetting the corner by round and subtracting it again at the end rounds the corners without
// growing the box. With half (0.5, 0.5) and round 0.1, a point 0.7 to the right of the centre
// gives q = (0.3, -0.4) and a distance of 0.3 - 0.1 = 0.2.
float Box(vec2 p, vec2 c, vec2 half, float round) {
  const vec2 q = glm::abs(p - c) - half + round;
  // The first term measures outside the inset box; the second is negative only within it, where it
  // is the depth below the nearest side.
  return glm::length(glm::max(q, vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - round;
}
float Segment(vec2 p, vec2 a, vec2 b, float r) {
  const vec2 pa = p - a, ba = b - a;
  // How far along the segment the nearest point lies, held to 0..1 so the ends come out round. The
  // points a and b must differ, as this divides by their squared distance.
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - r;
}
// Any simple polygon (after Inigo Quilez's polygon distance).
float Polygon(vec2 p, std::initializer_list<vec2> list) {
  const vec2* v = list.begin();
  const int n = int(list.size());
  // Squared distances are compared in the loop, so one square root at the end is enough.
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1;
  for (int i = 0, j = n - 1; i < n; j = i, ++i) {
    const vec2 e = v[j] - v[i], w = p - v[i];
    // The vector from the nearest point of this edge to p.
    const vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    // Flips the sign for each edge that crosses the horizontal line through p to its right; an odd
    // number of crossings means p is inside. Counting a corner at p's height with >= on one end
    // and < on the other keeps two edges that meet there from both counting it. Either winding
    // order works.
    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}
// thickness is half the band's width: r = 0.5 and thickness = 0.1 cover radii 0.4 to 0.6.
float Ring(vec2 p, vec2 c, float r, float thickness) {
  return std::abs(glm::length(p - c) - r) - thickness;
}
// An arc of a ring: the part whose direction from the centre lies within halfAngle of dir.
float Arc(vec2 p, vec2 c, float r, float thickness, float dirAngle, float halfAngle) {
  const vec2 q = p - c;
  float a = std::atan2(q.y, q.x) - dirAngle;
  // Wraps the difference to within half a turn, so an arc may straddle the angle where atan2
  // jumps. For dirAngle 3.14159 and a point at -3, the raw -6.14 becomes 0.14.
  a = std::remainder(a, 6.2831853f);
  if (std::abs(a) <= halfAngle) return Ring(p, c, r, thickness);
  // Beyond the arc's span the nearest part is one of its two ends, each closed by a round cap as
  // thick as the band.
  const float e1 = dirAngle + halfAngle, e2 = dirAngle - halfAngle;
  return std::min(Circle(p, c + r * vec2(std::cos(e1), std::sin(e1)), thickness),
                  Circle(p, c + r * vec2(std::cos(e2), std::sin(e2)), thickness));
}
// A point is inside as soon as one shape contains it. The list must not be empty, since the
// smallest element is dereferenced.
float Union(std::initializer_list<float> ds) {
  return *std::min_element(ds.begin(), ds.end());
}
// Negating b swaps its inside and outside, so the larger value is negative only inside a and
// outside b.
float Cut(float a, float b) {
  return std::max(a, -b);
}

namespace {
float Star(vec2 p, float outer, float inner) {
  // Five-pointed star as a polygon of ten points, first point up.
  vec2 pts[10];
  for (int i = 0; i < 10; ++i) {
    // Points are 36° apart from 90° on, with even ones on the outer radius and odd ones on the
    // inner: point 1 is at 126° on the inner one.
    const float a = 1.5707963f + float(i) * 3.14159265f / 5;
    const float r = i % 2 ? inner : outer;
    pts[i] = {std::cos(a) * r, std::sin(a) * r};
  }
  return Polygon(p,
                 {pts[0], pts[1], pts[2], pts[3], pts[4], pts[5], pts[6], pts[7], pts[8], pts[9]});
}

float Speaker(vec2 p) {
  return Union({Box(p, {-0.55f, 0}, {0.17f, 0.2f}, 0.04f),
                Polygon(p, {{-0.45f, 0.2f}, {-0.1f, 0.55f}, {-0.1f, -0.55f}, {-0.45f, -0.2f}})});
}

float LockBody(vec2 p) {
  return Box(p, {0, -0.28f}, {0.52f, 0.42f}, 0.1f);
}
}  // namespace
float Distance(UiIcon icon, float x, float y) {
  const vec2 p(x, y);
  if (int(icon) >= int(UiIcon::Count)) {
    const size_t i = size_t(int(icon) - int(UiIcon::Count));
    const auto& all = RegisteredIcons();
    // A distance of 1 is outside everywhere in the square, so an id past the registered shapes
    // rasterises to a blank icon.
    return i < all.size() ? all[i].shape(x, y) : 1;
  }
  switch (icon) {
    case UiIcon::None:
    case UiIcon::Count:
      return 1;
    case UiIcon::SoundOn:
      return Union({Speaker(p), Arc(p, {-0.1f, 0}, 0.32f, 0.065f, 0, 0.85f),
                    Arc(p, {-0.1f, 0}, 0.58f, 0.065f, 0, 0.85f)});
    case UiIcon::SoundOff:
      return Union({Speaker(p), Segment(p, {0.12f, -0.25f}, {0.62f, 0.25f}, 0.075f),
                    Segment(p, {0.12f, 0.25f}, {0.62f, -0.25f}, 0.075f)});
    case UiIcon::Play:
      // Subtracting from a distance grows the shape by that much and rounds its outer corners.
      return Polygon(p, {{-0.42f, -0.62f}, {0.66f, 0}, {-0.42f, 0.62f}}) - 0.06f;
    case UiIcon::Pause:
      return Union(
          {Box(p, {-0.27f, 0}, {0.15f, 0.6f}, 0.05f), Box(p, {0.27f, 0}, {0.15f, 0.6f}, 0.05f)});
    case UiIcon::Share:
      return Union({Circle(p, {0.45f, 0.5f}, 0.2f), Circle(p, {0.45f, -0.5f}, 0.2f),
                    Circle(p, {-0.45f, 0}, 0.2f), Segment(p, {-0.45f, 0}, {0.45f, 0.5f}, 0.07f),
                    Segment(p, {-0.45f, 0}, {0.45f, -0.5f}, 0.07f)});
    case UiIcon::Leaderboard:
      return Union({Box(p, {-0.5f, -0.3f}, {0.2f, 0.35f}, 0.04f),
                    Box(p, {0, -0.1f}, {0.2f, 0.55f}, 0.04f),
                    Box(p, {0.5f, -0.4f}, {0.2f, 0.25f}, 0.04f)});
    case UiIcon::Trophy: {
      const float cup = Cut(Union({Circle(p, {0, 0.25f}, 0.42f), Box(p, {0, 0.5f}, {0.42f, 0.2f})}),
                            Box(p, {0, 0.9f}, {1, 0.2f}));
      return Union({cup, Arc(p, {-0.42f, 0.38f}, 0.2f, 0.06f, 3.14159f, 1.8f),
                    Arc(p, {0.42f, 0.38f}, 0.2f, 0.06f, 0, 1.8f), Box(p, {0, -0.3f}, {0.08f, 0.2f}),
                    Box(p, {0, -0.6f}, {0.35f, 0.1f}, 0.03f)});
    }
    case UiIcon::Star:
      return Star(p, 0.78f, 0.34f) - 0.04f;
    case UiIcon::Lock:
      return Union({LockBody(p), Cut(Arc(p, {0, 0.18f}, 0.3f, 0.09f, 1.5707963f, 1.5707963f),
                                     Box(p, {0, -0.5f}, {1, 0.5f}))});
    case UiIcon::Unlock:
      // The arc runs from 0.4 to 3.6 radians. Its left end lies at y ≈ 0.15, resting on the body's
      // top at 0.14, while its right end stops at y ≈ 0.40 and leaves the lock open.
      return Union({LockBody(p), Arc(p, {0.28f, 0.28f}, 0.3f, 0.09f, 2.0f, 1.6f)});
    case UiIcon::Close:
      return Union({Segment(p, {-0.5f, -0.5f}, {0.5f, 0.5f}, 0.11f),
                    Segment(p, {-0.5f, 0.5f}, {0.5f, -0.5f}, 0.11f)});
    case UiIcon::HandPointer:
      return Union({Segment(p, {-0.05f, 0.05f}, {-0.05f, 0.68f}, 0.14f),
                    Box(p, {0.12f, -0.38f}, {0.36f, 0.34f}, 0.16f),
                    Segment(p, {0.2f, -0.05f}, {0.2f, 0.12f}, 0.12f),
                    Segment(p, {0.42f, -0.1f}, {0.42f, 0.06f}, 0.11f),
                    Segment(p, {-0.42f, -0.38f}, {-0.22f, -0.1f}, 0.12f)});
    case UiIcon::Home:
      return Union({Polygon(p, {{-0.72f, 0.05f}, {0, 0.72f}, {0.72f, 0.05f}}),
                    Cut(Box(p, {0, -0.3f}, {0.5f, 0.4f}), Box(p, {0, -0.45f}, {0.15f, 0.26f}))});
    case UiIcon::Retry: {
      // A ring open at the upper right, its upper end an arrowhead pointing on round, clockwise.
      const vec2 c{0, -0.07f};
      // The arc is centred on 240° and reaches 150° each way, from 90° round to 30°, which leaves
      // a 60° gap. The arrowhead sits at the 90° end.
      const float r = 0.5f;
      return Union(
          {Arc(p, c, r, 0.1f, 4.1887902f, 2.6179939f),
           Polygon(p, {c + vec2(0.02f, r + 0.3f), c + vec2(0.36f, r), c + vec2(0.02f, r - 0.3f)}) -
               0.03f});
    }
    case UiIcon::ArrowLeft:
      return Union({Segment(p, {0.25f, 0.6f}, {-0.35f, 0}, 0.12f),
                    Segment(p, {-0.35f, 0}, {0.25f, -0.6f}, 0.12f)});
    case UiIcon::ArrowRight:
      return Union({Segment(p, {-0.25f, 0.6f}, {0.35f, 0}, 0.12f),
                    Segment(p, {0.35f, 0}, {-0.25f, -0.6f}, 0.12f)});
    case UiIcon::Check:
      return Union({Segment(p, {-0.6f, 0}, {-0.18f, -0.45f}, 0.12f),
                    Segment(p, {-0.18f, -0.45f}, {0.62f, 0.45f}, 0.12f)});
    case UiIcon::Heart:
      return Union({Circle(p, {-0.3f, 0.22f}, 0.34f), Circle(p, {0.3f, 0.22f}, 0.34f),
                    Polygon(p, {{-0.62f, 0.1f}, {0.62f, 0.1f}, {0, -0.68f}})});
  }
  return 1;
}

namespace {
struct Raster {
  UiIcon icon;
  int size;
  float unitsPerPixel;
  std::vector<uint8_t>& rgba;

  // Distance from the centre of pixel (col, row), in pixels; the centre of a block when halves.
  float PixelDistance(float col, float row) const {
    // Samples pixel centres and flips y, as row 0 is the top. At size 160 a pixel is 0.0125 units,
    // so pixel (0, 0) samples (-0.99375, 0.99375).
    const float x = (col + 0.5f) * unitsPerPixel - 1;
    const float y = 1 - (row + 0.5f) * unitsPerPixel;
    return Distance(icon, x, y) / unitsPerPixel;
  }
  void Set(int col, int row, uint8_t alpha) { rgba[(size_t(row) * size + col) * 4 + 3] = alpha; }

  // The block of side n from (col, row), clipped to the icon. A distance changes by at most
  // the distance moved, so a block whose centre is further from the edge than its corners are
  // from the centre (and a pixel of margin) is wholly inside or outside: filled without asking
  // each pixel. Only blocks along the edge are split down to their pixels.
  void Block(int col, int row, int n) {
    // Blocks on the right and bottom run past the icon when its size is not a multiple of the
    // block's.
    if (col >= size || row >= size) return;
    // Alpha falls from full to none across one pixel at the edge: a centre exactly on the edge
    // gets 128, one a quarter pixel inside gets 191.
    if (n <= 2) {
      for (int r = row; r < std::min(row + n, size); ++r)
        for (int c = col; c < std::min(col + n, size); ++c)
          Set(c, r,
              uint8_t(std::clamp(0.5f - PixelDistance(float(c), float(r)), 0.0f, 1.0f) * 255.0f +
                      0.5f));
      return;
    }
    const float half = float(n - 1) * 0.5f;
    const float d = PixelDistance(float(col) + half, float(row) + half);
    // Half the block's diagonal between pixel centres, plus a margin that must exceed the half
    // pixel over which alpha fades. For n = 32 this is 15.5 × 1.414 + 1.5 ≈ 23.4, so a centre 24
    // pixels from the edge settles all 1024 pixels.
    const float reach = half * 1.4142136f + 1.5f;
    if (std::abs(d) > reach) {
      const uint8_t alpha = d > 0 ? 0 : 255;
      for (int r = row; r < std::min(row + n, size); ++r)
        for (int c = col; c < std::min(col + n, size); ++c) Set(c, r, alpha);
      return;
    }
    // The halves cover the block without a gap only while n is even, so the starting size must be
    // a power of two.
    const int m = n / 2;
    Block(col, row, m);
    Block(col + m, row, m);
    Block(col, row + m, m);
    Block(col + m, row + m, m);
  }
};
}  // namespace

void Rasterise(UiIcon icon, int size, std::vector<uint8_t>& rgba) {
  // Sets the colour channels to white for good; the blocks then overwrite only alpha.
  rgba.assign(size_t(size) * size * 4, 255);
  Raster raster{icon, size, 2.0f / float(size), rgba};
  constexpr int kBlock = 32;
  for (int row = 0; row < size; row += kBlock)
    for (int col = 0; col < size; col += kBlock) raster.Block(col, row, kBlock);
}

}  // namespace engine::icons
