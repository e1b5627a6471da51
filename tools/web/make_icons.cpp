// Draws the page's app icons at build time with the game's own shapes: a basketball dropping
// through a hoop on the sky colour, each pixel from the same signed distance shapes the interface
// icons are made of. Usage: make_icons FOLDER SIZE... (writes FOLDER/icon-SIZE.png).

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/icon_shapes.h"

namespace {

using engine::Vec2;
using namespace engine::icons;

struct Rgb {
  float r, g, b;
};

constexpr Rgb kSkyTop{0.33f, 0.62f, 0.93f}, kSkyBottom{0.62f, 0.84f, 0.98f};
constexpr Rgb kBall{0.95f, 0.5f, 0.13f}, kSeam{0.25f, 0.11f, 0.04f}, kRim{0.9f, 0.22f, 0.16f};
constexpr Rgb kNet{0.97f, 0.97f, 1.0f};

Rgb Mix(Rgb a, Rgb b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Coverage of a shape from its distance, with an edge one pixel soft.
float Cover(float distance, float pixel) {
  return std::clamp(0.5f - distance / pixel, 0.0f, 1.0f);
}

Rgb Shade(Vec2 p, float pixel) {
  Rgb c = Mix(kSkyTop, kSkyBottom, std::clamp(0.5f - p.y * 0.5f, 0.0f, 1.0f));
  // The net under the rim, the ball dropping through, the rim in front of it.
  std::vector<float> net;
  for (int i = 0; i <= 4; ++i) {
    const float t = float(i) / 4.0f;
    net.push_back(Segment(p, {-0.62f + 1.24f * t, -0.3f}, {-0.36f + 0.72f * t, -0.86f}, 0.022f));
    net.push_back(
        Segment(p, {-0.62f + 1.24f * t, -0.3f}, {-0.36f + 0.72f * (1 - t), -0.86f}, 0.018f));
  }
  float netDistance = net[0];
  for (float d : net) netDistance = std::min(netDistance, d);
  c = Mix(c, kNet, Cover(netDistance, pixel));
  const Vec2 centre{0.0f, 0.16f};
  const float ball = Circle(p, centre, 0.5f);
  const float seams = Union({Segment(p, centre + Vec2{-0.5f, 0}, centre + Vec2{0.5f, 0}, 0.03f),
                             Segment(p, centre + Vec2{0, -0.5f}, centre + Vec2{0, 0.5f}, 0.03f),
                             Arc(p, centre + Vec2{-0.62f, 0}, 0.42f, 0.03f, 0, 1.2f),
                             Arc(p, centre + Vec2{0.62f, 0}, 0.42f, 0.03f, 3.14159f, 1.2f)});
  const float lit =
      std::clamp(0.75f + 0.5f * (p.y - centre.y) - 0.2f * (p.x - centre.x), 0.55f, 1.0f);
  c = Mix(c, Mix(kSeam, kBall, lit), Cover(ball, pixel));
  c = Mix(c, kSeam, Cover(std::max(seams, ball), pixel));
  c = Mix(c, kRim, Cover(Segment(p, {-0.66f, -0.3f}, {0.66f, -0.3f}, 0.07f), pixel));
  return c;
}

bool Write(const std::string& path, int size) {
  std::vector<unsigned char> rgb(size_t(size) * size * 3);
  const float pixel = 2.0f / float(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const Vec2 p{(float(x) + 0.5f) * pixel - 1, 1 - (float(y) + 0.5f) * pixel};
      const Rgb c = Shade(p, pixel);
      unsigned char* out = &rgb[(size_t(y) * size + x) * 3];
      out[0] = (unsigned char)std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255);
      out[1] = (unsigned char)std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255);
      out[2] = (unsigned char)std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255);
    }
  return stbi_write_png(path.c_str(), size, size, 3, rgb.data(), size * 3) != 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: make_icons FOLDER SIZE...\n");
    return 2;
  }
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    const std::string path = std::string(argv[1]) + "/icon-" + argv[i] + ".png";
    if (size < 16 || size > 4096 || !Write(path, size)) {
      std::fprintf(stderr, "make_icons: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
