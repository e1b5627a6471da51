#pragma once
// What the interface canvas hands to the renderer each frame: screen-space quads and text runs in
// pixels from the bottom-left corner, in drawing order (later items cover earlier ones). The canvas
// fills it after the every-frame updates; the renderer draws it over the 3D scene. Pure data, so
// the canvas and its tests need no GL.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/math.h"

namespace engine {

enum class UiShape : uint8_t {
  Rect,         // plain filled quad
  RoundedRect,  // cornerRadius in pixels
  Circle,       // ellipse filling the quad
  Ring,         // ellipse outline, thickness in pixels
  Texture,      // texture id with uv rectangle
  Icon,         // one of the renderer's code-drawn icons, by iconId
};

struct UiQuad {
  // Corners in pixels: bottom-left, bottom-right, top-right, top-left (rotated elements are not
  // axis-aligned).
  Vec2 corners[4];
  Color color;
  UiShape shape = UiShape::Rect;
  float cornerRadius = 0;
  float thickness = 0;
  uint32_t texture = 0;
  Vec4 uv{0, 0, 1, 1};  // u0, v0, u1, v1
  uint16_t iconId = 0;
  // Icons only: a soft edge and drop shadow around the shape in this colour, which keeps a light
  // icon readable over a light backdrop; alpha 0 draws none.
  Color outline{0, 0, 0, 0};
  // Size of the quad's sides in pixels before rotation (for shape anti-aliasing).
  Vec2 size{0, 0};
};

enum class TextAlign : uint8_t { Left, Center, Right };
enum class TextVerticalAlign : uint8_t { Top, Middle, Bottom };

struct UiText {
  std::string text;      // UTF-8; '\n' breaks lines
  Vec2 corners[4];       // the label's box, as for quads
  Vec2 size{0, 0};       // box size in pixels before rotation
  float pixelSize = 16;  // font size in pixels at this screen
  Color color;
  TextAlign align = TextAlign::Center;
  TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
  bool wrap = true;  // break lines at the box's width
  bool bold = false;
  bool display = false;  // the display face of titles and numbers (it is bold of its own)
  // A soft edge and drop shadow around the glyphs in this colour; alpha 0 draws none.
  Color outline{0, 0, 0, 0};
};

// Ball models and other 3D objects drawn into the interface: the renderer draws the objects of
// this render layer with an orthographic camera into the given pixel rectangle, at this point in
// the interface's order.
struct UiLayerView {
  int renderLayer = 0;
  Vec2 min{0, 0}, max{0, 0};
};

struct UiDrawItem {
  enum class Kind : uint8_t { Quad, Text, LayerView };
  Kind kind;
  uint32_t index;  // into quads, texts or layerViews
};

class UiDrawList {
 public:
  static constexpr size_t kNone = size_t(-1);
  void Clear() {
    platformStart = kNone;
    items.clear();
    quads.clear();
    texts.clear();
    layerViews.clear();
  }
  void Add(const UiQuad& q) {
    items.push_back({UiDrawItem::Kind::Quad, uint32_t(quads.size())});
    quads.push_back(q);
  }
  void Add(UiText t) {
    items.push_back({UiDrawItem::Kind::Text, uint32_t(texts.size())});
    texts.push_back(std::move(t));
  }
  void Add(const UiLayerView& v) {
    items.push_back({UiDrawItem::Kind::LayerView, uint32_t(layerViews.size())});
    layerViews.push_back(v);
  }

  std::vector<UiDrawItem> items;
  // The first item the platform draws over the app (Canvas::platformOverlay); kNone when none.
  size_t platformStart = kNone;
  std::vector<UiQuad> quads;
  std::vector<UiText> texts;
  std::vector<UiLayerView> layerViews;
};

}  // namespace engine
