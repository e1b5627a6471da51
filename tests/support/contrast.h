#pragma once
// How well a label or icon of the interface reads over what is drawn around it: the contrast
// ratio of relative luminances, (L1 + 0.05) / (L2 + 0.05), between the element's core (the pixels
// it covers fully) and its ring (the uncovered pixels just outside it: its outline where it has
// one, else whatever lies behind). Which pixels the element covers is found by drawing the frame
// again with the element in white and then in black, everything else as it was: where the two
// differ is the element as it shows, less whatever is drawn over it. For the contrast tool
// (bench/contrast) and the tests.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/ui_draw_list.h"
#include "engine/scene/scene.h"

namespace contrast {

inline double Luminance(const uint8_t* rgb) {
  static const auto table = [] {
    std::array<double, 256> t{};
    for (int i = 0; i < 256; ++i) {
      const double s = i / 255.0;
      t[size_t(i)] = s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    }
    return t;
  }();
  return 0.2126 * table[rgb[0]] + 0.7152 * table[rgb[1]] + 0.0722 * table[rgb[2]];
}

inline double Ratio(double a, double b) {
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// Pixel indices of a frame (rows top first, as Renderer::ReadFrame gives them).
struct Footprint {
  std::vector<uint32_t> core, ring;
};

// The rows of the frame an element can touch, top first: [top, bottom).
struct Rows {
  int top = 0, bottom = 0;
};

// The footprint from the two drawings, looked for within the given rows; size (font pixels, or
// the icon's side) sets how far out the ring reaches. False when the element shows too little to
// measure.
inline bool FootprintOf(const std::vector<uint8_t>& white, const std::vector<uint8_t>& black, int w,
                        int h, Rows rows, float size, Footprint& out) {
  const int top = std::clamp(rows.top, 0, h), bottom = std::clamp(rows.bottom, top, h);
  const int n = bottom - top;
  std::vector<uint8_t> cover(size_t(w) * size_t(n));
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < w; ++x) {
      const size_t p = size_t(y + top) * size_t(w) + size_t(x);
      int d = 0;
      for (size_t c = 0; c < 3; ++c) d = std::max(d, int(white[p * 3 + c]) - int(black[p * 3 + c]));
      cover[size_t(y) * size_t(w) + size_t(x)] = uint8_t(std::max(0, d));
    }
  // Near: within reach (a square's half side) of a pixel at least half covered; a running count
  // along the rows, then along the columns.
  const int reach = std::clamp(int(std::lround(size * 0.04f)), 1, 8);
  std::vector<uint8_t> across(cover.size()), near(cover.size());
  const auto spread = [&](const std::vector<uint8_t>& in, std::vector<uint8_t>& result,
                          bool alongRows, uint8_t threshold) {
    const int lines = alongRows ? n : w, length = alongRows ? w : n;
    for (int l = 0; l < lines; ++l) {
      const auto at = [&](int i) {
        return alongRows ? size_t(l) * size_t(w) + size_t(i) : size_t(i) * size_t(w) + size_t(l);
      };
      int count = 0;
      for (int i = 0; i < std::min(reach, length); ++i) count += in[at(i)] >= threshold;
      for (int i = 0; i < length; ++i) {
        if (i + reach < length) count += in[at(i + reach)] >= threshold;
        if (i - reach - 1 >= 0) count -= in[at(i - reach - 1)] >= threshold;
        result[at(i)] = count > 0 ? 1 : 0;
      }
    }
  };
  spread(cover, across, true, 128);
  spread(across, near, false, 1);
  // Fully covered where possible; a thin or faint element counts from 60 %.
  for (int threshold : {230, 153}) {
    out.core.clear();
    out.ring.clear();
    for (size_t i = 0; i < cover.size(); ++i) {
      const uint32_t p = uint32_t(size_t(top) * size_t(w) + i);
      if (cover[i] >= threshold)
        out.core.push_back(p);
      else if (cover[i] <= 4 && near[i])
        out.ring.push_back(p);
    }
    if (out.core.size() >= 3 && !out.ring.empty()) return true;
  }
  return false;
}

// The mean luminance of the core against that of the ring, in a frame.
inline double RatioIn(const std::vector<uint8_t>& rgb, const Footprint& f) {
  double core = 0, ring = 0;
  for (uint32_t p : f.core) core += Luminance(&rgb[size_t(p) * 3]);
  for (uint32_t p : f.ring) ring += Luminance(&rgb[size_t(p) * 3]);
  return Ratio(core / double(f.core.size()), ring / double(f.ring.size()));
}

// The element's outline, where the interface has them (none in a tree without them, which the
// tool measures too, for the figures before they were added).
template <class T>
engine::Color* OutlineOf(T& element) {
  if constexpr (requires { element.outline; })
    return &element.outline;
  else
    return nullptr;
}

// An item of the list that is a text run or an icon, by name ("label \"PLAY\"", "icon 5"), with
// its size and the rows it can touch for FootprintOf; false for other items and for ones faded
// out.
inline bool Describe(const engine::UiDrawList& list, size_t item, int frameHeight,
                     std::string& name, float& size, Rows& rows) {
  // Rows from the bottom-left pixels of its corners, widened by a margin.
  const auto span = [&](const engine::Vec2* corners, float margin) {
    float lo = corners[0].y, hi = corners[0].y;
    for (int k = 1; k < 4; ++k) lo = std::min(lo, corners[k].y), hi = std::max(hi, corners[k].y);
    rows = {int(std::floor(float(frameHeight) - hi - margin)),
            int(std::ceil(float(frameHeight) - lo + margin))};
  };
  const engine::UiDrawItem& it = list.items[item];
  if (it.kind == engine::UiDrawItem::Kind::Text) {
    const engine::UiText& t = list.texts[it.index];
    if (t.color.a < 0.05f || t.text.empty()) return false;
    name = "label \"" + t.text + "\"";
    std::replace(name.begin(), name.end(), '\n', ' ');
    size = t.pixelSize;
    span(t.corners, t.pixelSize);
    return true;
  }
  if (it.kind != engine::UiDrawItem::Kind::Quad) return false;
  const engine::UiQuad& q = list.quads[it.index];
  if (q.shape != engine::UiShape::Icon || q.color.a < 0.05f) return false;
  name = "icon " + std::to_string(q.iconId);
  size = std::sqrt((q.corners[3].x - q.corners[0].x) * (q.corners[3].x - q.corners[0].x) +
                   (q.corners[3].y - q.corners[0].y) * (q.corners[3].y - q.corners[0].y));
  span(q.corners, 4);
  return true;
}

// Draws the scene and list (the app's own items) twice with the item in white and in black, no
// outline, and finds its footprint. The renderer's last frame is one of these afterwards.
inline bool Measure(engine::Renderer& renderer, engine::Scene& scene, engine::UiDrawList list,
                    size_t item, int w, int h, Rows rows, float size, Footprint& out) {
  const engine::UiDrawItem& it = list.items[item];
  engine::Color* paint = nullptr;
  engine::Color* outline = nullptr;
  if (it.kind == engine::UiDrawItem::Kind::Text) {
    paint = &list.texts[it.index].color;
    outline = OutlineOf(list.texts[it.index]);
  } else {
    paint = &list.quads[it.index].color;
    outline = OutlineOf(list.quads[it.index]);
  }
  if (outline) *outline = {0, 0, 0, 0};
  std::vector<uint8_t> white, black;
  int rw = 0, rh = 0;
  *paint = {1, 1, 1, 1};
  renderer.RenderFrame(scene, &list, w, h);
  renderer.ReadFrame(white, rw, rh);
  *paint = {0, 0, 0, 1};
  renderer.RenderFrame(scene, &list, w, h);
  renderer.ReadFrame(black, rw, rh);
  return FootprintOf(white, black, rw, rh, rows, size, out);
}

// The list's own items, without the platform's overlays drawn over the app (the advert banner).
inline engine::UiDrawList AppItems(const engine::UiDrawList& list) {
  engine::UiDrawList app = list;
  app.items.resize(std::min(list.platformStart, list.items.size()));
  app.platformStart = engine::UiDrawList::kNone;
  return app;
}

}  // namespace contrast
