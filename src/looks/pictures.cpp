/*
 * Paints pictures pixel by pixel into RGBA buffers, four bytes a pixel and row after row, then
 * moves each buffer into a new texture. Each painter turns a pixel's column and row into its own
 * coordinates, works out the colour as floats and lets Byte convert them. Nothing is kept between
 * calls; the clouds draw their random numbers from the seed alone, so a seed gives its cloud
 * again.
 */
#include "src/looks/pictures.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace looks {

namespace {
// Clamping comes first, so the cast cannot wrap; the added half rounds to nearest, so 0.5 gives
// 128.
uint8_t Byte(float v) {
  return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
// A repeatable value from 0 to 1 for a pair of integers. The arithmetic is unsigned, so overflow
// wraps by definition.
float Hash(int x, int y) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return float(h & 0xffff) / 65535.0f;
}
}  // namespace

std::shared_ptr<engine::Texture> WoodPlanks(int size) {
  std::vector<uint8_t> px(size_t(size) * size * 4);
  const int planks = 4;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float u = float(x) / float(size);
      // u stays below 1, so plank runs from 0 to 3: at size 256, column 64 has u = 0.25 and starts
      // plank 1.
      const int plank = int(u * planks);
      const float inPlank = u * planks - float(plank);
      const float tone = 0.9f + 0.1f * Hash(plank, 7);
      // Fine lengthwise grain, gently bent, different on each plank.
      const float grain =
          0.035f * std::sin(inPlank * 37.0f +
                            std::sin(float(y) / float(size) * 6.2831853f + float(plank)) * 1.5f);
      // At size 256 a plank is 64 pixels wide and its columns 0, 1 and 63 are darkened, so
      // neighbours meet in a joint three pixels wide.
      const float gap = (inPlank < 0.02f || inPlank > 0.98f) ? 0.55f : 1.0f;
      // The grain's bend makes one full turn over the height, so top and bottom join when the
      // picture repeats.
      const float k = (tone + grain) * gap;
      uint8_t* p = &px[(size_t(y) * size + x) * 4];
      p[0] = Byte(0.86f * k);
      p[1] = Byte(0.58f * k);
      p[2] = Byte(0.33f * k);
      p[3] = 255;
    }
  return std::make_shared<engine::Texture>(size, size, std::move(px));
}

std::shared_ptr<engine::Texture> Backboard(int width, int height) {
  std::vector<uint8_t> px(size_t(width) * height * 4);
  const float frame = 0.06f;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // v runs upwards while rows run down: row 0 of 256 has v of about 0.998.
      const float u = (float(x) + 0.5f) / float(width), v = 1 - (float(y) + 0.5f) / float(height);
      const bool outer = u < frame || u > 1 - frame || v < frame * 1.2f || v > 1 - frame * 1.2f;
      // Target square: centred, in the lower half, just above the rim.
      const float su = std::abs(u - 0.5f), sv = v - 0.12f;
      // su is measured from the middle, so one test serves both sides. The last bracket keeps a
      // band 0.04 wide along each edge: su = 0, sv = 0.2 lies inside the square and stays white.
      const bool square =
          su < 0.2f && sv > 0 && sv < 0.38f && (su > 0.16f || sv < 0.04f || sv > 0.34f);
      float r = 0.97f, g = 0.97f, b = 0.99f;
      if (outer || square) r = 0.94f, g = 0.36f, b = 0.12f;
      uint8_t* p = &px[(size_t(y) * width + x) * 4];
      p[0] = Byte(r);
      p[1] = Byte(g);
      p[2] = Byte(b);
      p[3] = 255;
    }
  return std::make_shared<engine::Texture>(width, height, std::move(px));
}
std::shared_ptr<engine::Texture> Cloud(uint32_t seed, int width) {
  const int height = width / 2;
  std::minstd_rand rng(seed ? seed : 1);
  std::uniform_real_distribution<float> unit(0, 1);
  struct Puff {
    float x, y, r;
  };
  // Puffs in a box of 2 × 1 units: the biggest in the middle, all resting on the base line.
  std::vector<Puff> puffs;
  // Five to seven puffs. Each draw from rng shifts those after it, so adding or reordering one
  // changes the cloud a seed gives.
  const int count = 5 + int(rng() % 3);
  const float base = 0.3f;
  for (int i = 0; i < count; ++i) {
    const float t = (float(i) + 0.5f) / float(count);
    // 1 at the centre, less towards the ends: five puffs get 0.2, 0.6, 1, 0.6 and 0.2.
    const float middle = 1 - std::abs(t - 0.5f) * 2;
    const float r = 0.2f + 0.2f * middle + 0.06f * unit(rng);
    puffs.push_back({0.25f + t * 1.5f, base + r * 0.55f + 0.04f * unit(rng), r});
  }
  std::vector<uint8_t> px(size_t(width) * height * 4);
  const float feather = 0.035f;
  for (int row = 0; row < height; ++row)
    for (int col = 0; col < width; ++col) {
      // Both axes divide by the height, so x spans 2 units and y spans 1, and the puffs stay
      // round.
      const float x = (float(col) + 0.5f) / float(height),
                  y = 1 - (float(row) + 0.5f) / float(height);
      // Signed distance to the union of the puffs, cut flat at the base.
      float d = 1e9f, ny = 0;
      for (const Puff& p : puffs) {
        const float dp = std::hypot(x - p.x, y - p.y) - p.r;
        if (dp < d) {
          d = dp;
          ny = (y - p.y) / p.r;
        }
      }
      // The larger of two signed distances is their overlap: inside a puff and above the base.
      d = std::max(d, base - y);
      // Half covered on the outline itself, solid 0.0175 inside it and clear 0.0175 outside.
      const float alpha = std::clamp(0.5f - d / feather, 0.0f, 1.0f);
      // Light from above: bright crowns, a cool shade towards the flat underside.
      const float up = std::clamp(0.5f + 0.5f * ny, 0.0f, 1.0f);
      const float lift = std::clamp((y - base) / 0.35f, 0.0f, 1.0f);
      // k is at most 0.6, where red falls to 0.832 but blue only to 0.952, which makes the shade
      // cool.
      const float k = 0.25f * (1 - up) + 0.35f * (1 - lift);
      uint8_t* q = &px[(size_t(row) * width + col) * 4];
      q[0] = Byte(1 - 0.28f * k);
      q[1] = Byte(1 - 0.2f * k);
      q[2] = Byte(1 - 0.08f * k);
      q[3] = Byte(alpha);
    }
  return std::make_shared<engine::Texture>(width, height, std::move(px));
}

std::shared_ptr<engine::Texture> RimmedDot(int size) {
  std::vector<uint8_t> px(size_t(size) * size * 4);
  const float pixel = 2.0f / float(size), rim = 0.3f;
  for (int row = 0; row < size; ++row)
    for (int col = 0; col < size; ++col) {
      const float x = (float(col) + 0.5f) * pixel - 1, y = (float(row) + 0.5f) * pixel - 1;
      const float r = std::hypot(x, y);
      // The fade lies wholly inside the circle, solid one pixel in and zero from r = 1 outwards,
      // so the picture's corners are clear.
      const float alpha = std::clamp((1 - r) / pixel, 0.0f, 1.0f);
      // White inside, blending over a pixel into the rim's violet.
      const float white = std::clamp((1 - rim - r) / pixel + 0.5f, 0.0f, 1.0f);
      uint8_t* p = &px[(size_t(row) * size + col) * 4];
      p[0] = Byte(0.2f + 0.8f * white);
      p[1] = Byte(0.14f + 0.86f * white);
      p[2] = Byte(0.36f + 0.64f * white);
      p[3] = Byte(alpha);
    }
  return std::make_shared<engine::Texture>(size, size, std::move(px));
}

}  // namespace looks
