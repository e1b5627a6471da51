#pragma once
// One texture of coverage that holds the code-drawn icons and every glyph drawn so far, so the
// whole interface draws from one texture. Glyphs are rasterised with SDL2_ttf at the exact pixel
// size asked for, which keeps text crisp at every screen density. Its first channel is the shape,
// the second the shape grown by a soft edge (the outline a label or icon may draw behind itself),
// so an outlined label costs no more quads than a plain one. Each glyph keeps a margin of empty
// pixels around it for its edge and shadow. Internal to engine/render.

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/font_files.h"
#include "engine/render/ui_draw_list.h"
#include "engine/render/ui_icons.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class GlyphAtlas {
 public:
  static constexpr int kSize = 1536;
  static constexpr int kIconSize = 160;

  explicit GlyphAtlas(const FontFiles& files = FontFiles());
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // The soft edge around a shape of this size (font pixels, or an icon's side in pixels): how far
  // it stays solid, and how far the shadow under it drops.
  static float EdgeWidth(float size) { return std::max(2.0f, size * 0.075f); }
  static float ShadowDrop(float size) { return std::max(1.5f, size * 0.05f); }

  uint32_t Texture() const { return texture_; }
  // Atlas uv rectangle (u0, v_top, u1, v_bottom) of an icon; zero size for unknown ids. An icon
  // is drawn into the atlas, on the glyphs' shelves, the first time it is asked for (start-up
  // draws none) and again after the atlas starts again.
  Vec4 IconUv(uint16_t id);

  struct PlacedGlyph {
    Vec2 min, max;    // in the label box, pixels from its bottom-left corner
    Vec4 uv;          // u0, v_top, u1, v_bottom; valid once Draw has drawn it
    float margin;     // empty atlas pixels around the glyph inside min … max, for edge and shadow
    float scale = 1;  // screen pixels per atlas pixel: 1 for text drawn at its own size
    int faceKey = 0;
    uint32_t codepoint = 0;
  };
  // The size in pixels a label's glyphs are drawn into the atlas at. Text up to kExactPixels is
  // drawn at its own size, rounded, so it stays crisp. Larger text is drawn at the nearest rung
  // of a ladder of sizes a sixteenth of an octave apart, its quads scaled to the size asked for by
  // 3.4 % at most (a whole pixel at the ladder's foot): fewer sizes, each a full set of pictures.
  static constexpr int kExactPixels = 48;
  static int DrawnPixels(float pixelSize);
  // Counts the frames, which tell a large size a label holds from one it passes through as it
  // grows or shrinks: a size in passing is drawn from a size already there, when one is near, so
  // an animation draws few new glyph pictures. An atlas whose frames are not counted draws every
  // size as asked.
  void NextFrame() { ++frame_; }
  static constexpr int kSteadyFrames = 3;  // asked for in as many frames in a row: held
  // Lays out a label inside its box from the glyphs' measures alone: nothing is drawn into the
  // atlas, so text that is laid out but never shows (off the screen, say) costs no glyph pictures.
  void Layout(const UiText& text, std::vector<PlacedGlyph>& out);
  // Draws a laid-out glyph into the atlas if it is not there yet and sets its uv; false when it
  // has no picture.
  bool Draw(PlacedGlyph& glyph);
  // Whether drawing this glyph finds the atlas full, so it starts again over the places of glyphs
  // drawn before: quads already queued with those places must be drawn first.
  bool StartsAgainFor(const PlacedGlyph& glyph);
  // The same for an icon not drawn since the atlas last started again.
  bool StartsAgainForIcon(uint16_t id) const;
  bool HasFonts() const { return fontsFound_; }

 private:
  struct Glyph {
    int x = 0, y = 0, w = 0, h = 0;  // the glyph with its margin
    int margin = 0;
    int advance = 0;
    int pixels = 0;
    uint32_t shown = 0;  // the codepoint pictured: '?' for one the face lacks
    bool drawn = false;  // its picture is in the atlas at x, y
  };
  // One size of a font: its metrics and the glyphs measured at it. Every size of a font shares
  // one open font, set to the size in use: an open font costs the font library's tables and caches
  // (some 170 KB), and a label whose size is animated asks for a new size each frame.
  struct Face {
    TTF_Font* font = nullptr;  // the font of its kind, set to this size by GetFace
    int ascent = 0, lineSkip = 0;
    std::unordered_map<uint32_t, Glyph> glyphs;
  };
  enum FaceKind { kRegularFace, kBoldFace, kDisplayFace, kFaceKinds };
  static FaceKind KindOf(const UiText& text);
  // The face of this size, its font set to the size until another size of that font is asked for.
  Face* GetFace(int pixels, FaceKind kind);
  // The size a label asking for this one (a rung) is drawn at: itself once it has a face, or
  // once it is held; in passing, the nearest larger face within 1.5 × (drawn smaller it stays
  // sharp), else the nearest smaller within 1.25 ×, else itself.
  int SizeInUse(int pixels, FaceKind kind);
  TTF_Font* FontAt(FaceKind kind, int pixels);
  int FaceKey(int pixels, FaceKind kind) const;
  // The glyph's measures; its picture is drawn by DrawGlyph.
  const Glyph* GetGlyph(Face& face, uint32_t codepoint, int pixels);
  bool DrawGlyph(Face& face, Glyph& glyph);
  // The room a glyph's picture takes in the atlas, and the empty pad above and left of it.
  static void BlockSize(const Glyph& glyph, int& w, int& h, int& pad);
  bool Fits(int w, int h) const;
  bool Reserve(int w, int h, int& x, int& y);
  void ResetGlyphs();
  void DrawIcon(uint16_t id);

  uint32_t texture_ = 0;
  // The font files found; the display face's is empty when its file is missing, and the bold face
  // stands in.
  std::string paths_[kFaceKinds];
  std::unordered_map<int, Face> faces_;  // key: pixels × kFaceKinds + kind
  struct Asked {
    uint64_t frame = 0;  // the last frame it was asked for in
    int streak = 0;      // in as many frames in a row
  };
  std::unordered_map<int, Asked> asked_;  // large sizes without a face, by face key
  uint64_t frame_ = 0;
  TTF_Font* fonts_[kFaceKinds] = {};
  int fontPixels_[kFaceKinds] = {};  // the size each font is set to
  int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
  std::bitset<kMaxIcons> iconDrawn_;
  struct Spot {
    int x = 0, y = 0;
  };
  std::array<Spot, kMaxIcons> iconAt_{};    // where each drawn icon's square is
  std::vector<uint8_t> coverage_, texels_;  // reused for each glyph's upload
  std::vector<float> distance_, line_, parabolaAt_;
  std::vector<int> parabolaOf_;
  // texels_ = coverage_ (w × h) as the first channel, its soft edge of the given width as the
  // second.
  void AddEdge(int w, int h, float edgeWidth);
  bool fontsFound_ = true;
  bool warned_ = false;
};

}  // namespace engine
