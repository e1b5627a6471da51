/*
 * Paints ball textures pixel by pixel from small colour functions. Each public function prepares
 * its colours and any patch centres, then gives Paint a function that maps a Point to a colour.
 * Paint wraps it in a texture whose pixels are computed later, so whatever the function uses must
 * be captured by value or be static. Round marks compare cosines between directions on the sphere,
 * while stripes, squares and bands work from u and v. Patterns that run around the ball need a
 * whole number of repeats in u, or a seam would show where u wraps.
 */
#include "src/looks/ball_patterns.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace ball_patterns {

using engine::Color;
using engine::Vec3;

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kWidth = 256;
constexpr int kHeight = 128;

struct Point {
  float u, v;  // the picture's coordinates, 0 … 1
  Vec3 n;      // the direction on the sphere
};

uint8_t Byte(float v) {
  // Adding a half rounds to the nearest step: 0.5 becomes 128 and 1 becomes 255. The clamp keeps
  // the conversion within a byte.
  return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

Color Mix(const Color& a, const Color& b, float t) {
  return Color::Lerp(a, b, std::clamp(t, 0.0f, 1.0f));
}

// A soft edge about a picture pixel wide, so patterns do not shimmer when the ball is small.
float Edge(float distance, float width = 0.02f) {
  // Gives 0.5 on the border, 0 from half a width outside and 1 from half a width inside; at width
  // 0.02 a distance of 0.005 gives 0.75. The distance is in whatever unit the caller compares,
  // often a cosine or a sine.
  return std::clamp(0.5f + distance / width, 0.0f, 1.0f);
}

// Painted when the ball is first shown: most looks are never seen in a run.
std::shared_ptr<engine::Texture> Paint(std::function<Color(const Point&)> colour) {
  return std::make_shared<engine::Texture>(kWidth, kHeight, [colour = std::move(colour)] {
    std::vector<uint8_t> rgba(size_t(kWidth) * kHeight * 4);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        Point p;
        // Sampling at pixel centres keeps u and v strictly between 0 and 1.
        p.u = (float(x) + 0.5f) / kWidth;
        p.v = (float(y) + 0.5f) / kHeight;
        const float theta = p.v * kPi, phi = p.u * 2 * kPi;
        // v near 0 points down and v near 1 up; on the equator u = 0 faces +x, 0.25 faces +z and
        // 0.75 faces -z.
        p.n = {std::sin(theta) * std::cos(phi), -std::cos(theta), std::sin(theta) * std::sin(phi)};
        const Color c = colour(p);
        uint8_t* px = &rgba[(size_t(y) * kWidth + size_t(x)) * 4];
        px[0] = Byte(c.r);
        px[1] = Byte(c.g);
        px[2] = Byte(c.b);
        px[3] = 255;
      }
    }
    return rgba;
  });
}

// Evenly spread directions (a Fibonacci lattice).
std::vector<Vec3> SpreadDirections(int count) {
  std::vector<Vec3> out;
  // Equal steps in y cut the sphere into slices of equal area, and turning by the golden angle,
  // about 137.5 degrees, keeps neighbours from lining up. For 18 directions y runs from 0.944 to
  // -0.944.
  const float golden = kPi * (3 - std::sqrt(5.0f));
  for (int i = 0; i < count; ++i) {
    const float y = 1 - 2 * (float(i) + 0.5f) / float(count);
    const float r = std::sqrt(1 - y * y);
    out.push_back({r * std::cos(golden * float(i)), y, r * std::sin(golden * float(i))});
  }
  return out;
}

// The largest cosine between n and any of the directions: 1 on one of them.
float NearestCos(const Vec3& n, const std::vector<Vec3>& directions) {
  // Starts at the lowest possible cosine, which is also the result for an empty list. Both sides
  // must be unit vectors.
  float best = -1;
  for (const Vec3& d : directions) best = std::max(best, glm::dot(n, d));
  return best;
}

// Gives a repeatable value from 0 to 1 for a grid cell, so all pixels in one cell agree. Unsigned
// arithmetic makes negative coordinates and overflow wrap in a defined way.
float Hash3(int x, int y, int z) {
  uint32_t h = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u ^ uint32_t(z) * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return float(h & 0xffffu) / 65535.0f;
}

}  // namespace

std::shared_ptr<engine::Texture> BeachBall() {
  // Static, so the painter can read it without a capture after this function has returned.
  static const std::array<Color, 6> gores = {{{0.95f, 0.2f, 0.2f, 1},
                                              {1, 0.85f, 0.15f, 1},
                                              {0.15f, 0.55f, 0.95f, 1},
                                              {1, 1, 1, 1},
                                              {0.2f, 0.8f, 0.35f, 1},
                                              {1, 0.55f, 0.1f, 1}}};
  return Paint([](const Point& p) {
    // u = 0.4 gives 2.4 and so entry 2; the minimum keeps the index at 5 or below.
    const Color gore = gores[size_t(std::min(5.0f, p.u * 6))];
    // White caps: a disc round each pole.
    return Mix(gore, {1, 1, 1, 1}, Edge(std::abs(p.n.y) - 0.93f));
  });
}

std::shared_ptr<engine::Texture> PolkaDots(const Color& ball, const Color& dots) {
  const std::vector<Vec3> centres = SpreadDirections(18);
  return Paint([=](const Point& p) {
    // A larger cosine means a closer centre, so the difference is positive inside a dot. Each dot
    // has a radius of 0.26 radians, about 15 degrees.
    return Mix(ball, dots, Edge(NearestCos(p.n, centres) - std::cos(0.26f), 0.01f));
  });
}

std::shared_ptr<engine::Texture> Checkers(const Color& a, const Color& b) {
  return Paint([=](const Point& p) {
    // Neighbouring squares differ in parity: u = 0.3, v = 0.6 gives 2 + 2, which is even and takes
    // b. Eight columns, an even number, keep the alternation going across the seam.
    const int cell = int(p.u * 8) + int(p.v * 4);
    return cell % 2 ? a : b;
  });
}

std::shared_ptr<engine::Texture> CandyStripes(const Color& a, const Color& b) {
  return Paint([=](const Point& p) {
    // Four whole waves around close at the seam, and the v term slants them by two waves from pole
    // to pole.
    const float band = std::sin((p.u * 4 + p.v * 2) * 2 * kPi);
    return Mix(a, b, Edge(band, 0.15f));
  });
}

std::shared_ptr<engine::Texture> SoccerBall() {
  // The twelve vertices of an icosahedron: the middles of the dark patches.
  const float g = (1 + std::sqrt(5.0f)) / 2;
  std::vector<Vec3> centres;
  for (float s : {-1.0f, 1.0f})
    for (float t : {-1.0f, 1.0f}) {
      // The four sign pairs times three axis orders give the twelve corners. Neighbouring corners
      // are about 63 degrees apart, so patches with a radius of 0.36 radians, about 21 degrees, do
      // not touch.
      centres.push_back(glm::normalize(Vec3(0, s, t * g)));
      centres.push_back(glm::normalize(Vec3(s, t * g, 0)));
      centres.push_back(glm::normalize(Vec3(t * g, 0, s)));
    }
  return Paint([=](const Point& p) {
    const float c = NearestCos(p.n, centres);
    const Color white{0.96f, 0.96f, 0.94f, 1}, black{0.1f, 0.1f, 0.12f, 1};
    return Mix(white, black, Edge(c - std::cos(0.36f), 0.01f));
  });
}

std::shared_ptr<engine::Texture> Watermelon() {
  return Paint([](const Point& p) {
    const float theta = p.v * kPi;
    // Nine whole waves go around; the inner sine shifts their phase with height, which makes the
    // stripes wavy. The 0.1 added below makes the dark stripes slightly wider than the pale ones.
    const float wave = std::sin(p.u * 2 * kPi * 9 + std::sin(theta * 7) * 0.9f);
    const Color pale{0.55f, 0.8f, 0.35f, 1}, dark{0.1f, 0.4f, 0.15f, 1};
    return Mix(pale, dark, Edge(wave + 0.1f, 0.2f));
  });
}

std::shared_ptr<engine::Texture> EightBall() {
  return Paint([](const Point& p) {
    // The disc faces the viewer of a ball at rest: towards −z.
    const float c = glm::dot(p.n, Vec3(0, 0, -1));
    const Color black{0.06f, 0.06f, 0.08f, 1}, white{1, 1, 1, 1};
    // The white disc has a radius of 0.42 radians, about 24 degrees.
    Color colour = Mix(black, white, Edge(c - std::cos(0.42f), 0.01f));
    // A dark ring inside the disc stands for the number.
    const float ring = std::abs(c - std::cos(0.2f));
    return Mix(colour, black, Edge(0.025f - ring, 0.01f) * (c > std::cos(0.42f) ? 1.0f : 0.0f));
  });
}

std::shared_ptr<engine::Texture> Galaxy() {
  return Paint([](const Point& p) {
    const Color deep{0.12f, 0.05f, 0.3f, 1}, glow{0.45f, 0.2f, 0.7f, 1};
    // A soft band of light across the ball, then stars from a 3D grid of cells.
    Color colour = Mix(deep, glow, 1 - std::abs(p.n.y + 0.3f * p.n.x) * 2.2f);
    const Vec3 q = p.n * 14.0f;
    // Floor rather than a plain cast, which would merge the cells on both sides of zero: -0.3
    // belongs to cell -1.
    const int cx = int(std::floor(q.x)), cy = int(std::floor(q.y)), cz = int(std::floor(q.z));
    // About one cell in five holds a star.
    if (Hash3(cx, cy, cz) > 0.8f) {
      // Reordering the hash arguments gives a separate offset for each axis. The star is a point
      // in space, so it shows only where the ball's surface passes within about 0.27 of a cell
      // from it.
      const Vec3 star = Vec3(float(cx), float(cy), float(cz)) +
                        Vec3(Hash3(cy, cz, cx), Hash3(cz, cx, cy), Hash3(cx, cz, cy));
      const float d = glm::length(q - star);
      colour = Mix(colour, {1, 1, 0.9f, 1}, Edge(0.22f - d, 0.1f));
    }
    return colour;
  });
}

std::shared_ptr<engine::Texture> Rainbow() {
  static const std::array<Color, 6> bands = {{{0.93f, 0.2f, 0.25f, 1},
                                              {1, 0.55f, 0.1f, 1},
                                              {1, 0.88f, 0.2f, 1},
                                              {0.25f, 0.8f, 0.35f, 1},
                                              {0.2f, 0.5f, 0.95f, 1},
                                              {0.55f, 0.3f, 0.85f, 1}}};
  // Entry 0, the red, lies at the bottom pole, and each band covers 30 degrees.
  return Paint([](const Point& p) { return bands[size_t(std::min(5.0f, p.v * 6))]; });
}

}  // namespace ball_patterns
