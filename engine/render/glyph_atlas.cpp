#include "engine/render/glyph_atlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <utility>

#include "engine/base/log.h"
#include "engine/render/gl.h"
#include "engine/render/gpu_context.h"
#include "engine/render/icon_shapes.h"
#include "engine/render/ui_icons.h"

namespace engine {
namespace {

// Decodes one UTF-8 code point; invalid bytes read as U+FFFD and advance one byte.
uint32_t NextCodepoint(const std::string& s, size_t& i) {
  const auto c = static_cast<unsigned char>(s[i]);
  const int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  if (extra == 0) {
    ++i;
    return c;
  }
  if (extra < 0 || i + size_t(extra) >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  uint32_t cp = c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(s[i + size_t(k)]);
    if ((b >> 6) != 2) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  i += size_t(extra) + 1;
  return cp;
}

// One code point as UTF-8 into out (room for four bytes and the end).
void EncodeUtf8(uint32_t cp, char* out) {
  if (cp < 0x80) {
    out[0] = char(cp);
  } else if (cp < 0x800) {
    out[0] = char(0xC0 | (cp >> 6));
    out[1] = char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out[0] = char(0xE0 | (cp >> 12));
    out[1] = char(0x80 | ((cp >> 6) & 0x3F));
    out[2] = char(0x80 | (cp & 0x3F));
  } else {
    out[0] = char(0xF0 | (cp >> 18));
    out[1] = char(0x80 | ((cp >> 12) & 0x3F));
    out[2] = char(0x80 | ((cp >> 6) & 0x3F));
    out[3] = char(0x80 | (cp & 0x3F));
  }
}

// The alpha bytes of w × h RGBA pixels, rows `pitch` bytes apart, packed row after row.
void AlphaOf(const uint8_t* rgba, int w, int h, int pitch, std::vector<uint8_t>& out) {
  out.resize(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      out[size_t(y) * size_t(w) + size_t(x)] = rgba[size_t(y) * size_t(pitch) + size_t(x) * 4 + 3];
}

// Rows of two bytes per pixel are not 4-byte aligned for odd widths.
void Upload(int x, int y, int w, int h, const uint8_t* texels) {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RG, GL_UNSIGNED_BYTE, texels);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

// How softly an edge of this width fades out, in pixels.
float EdgeSoftness(float edgeWidth) {
  return std::max(1.5f, edgeWidth * 0.5f);
}

// The empty pixels kept around a glyph of this size: room for its edge and the shadow's drop,
// and for the shadow's look-up beyond the glyph's own rectangle to find nothing but emptiness.
int GlyphMargin(int pixels) {
  const float edge = GlyphAtlas::EdgeWidth(float(pixels));
  return int(std::ceil(edge + EdgeSoftness(edge) * 0.5f +
                       GlyphAtlas::ShadowDrop(float(pixels)) * 1.1f)) +
         2;
}

// The squared distance transform of one line (Felzenszwalb and Huttenlocher): out[q] is the least
// (q - p)² + f[p] over p, f read every stride entries. v and z are scratch of n and n + 1 entries.
void DistanceLine(const float* f, int n, int stride, float* out, int* v, float* z) {
  constexpr float kBound = 1e30f;
  const auto meet = [&](int q, int p) {
    return ((f[q * stride] + float(q * q)) - (f[p * stride] + float(p * p))) / float(2 * (q - p));
  };
  int k = 0;
  v[0] = 0;
  z[0] = -kBound;
  z[1] = kBound;
  for (int q = 1; q < n; ++q) {
    float s = meet(q, v[k]);
    while (s <= z[k]) s = meet(q, v[--k]);
    ++k;
    v[k] = q;
    z[k] = s;
    z[k + 1] = kBound;
  }
  k = 0;
  for (int q = 0; q < n; ++q) {
    while (z[k + 1] < float(q)) ++k;
    const float d = float(q - v[k]);
    out[q] = d * d + f[v[k] * stride];
  }
}

// Whether the file is there to be read, with something in it.
bool Readable(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  return in && in.tellg() > 0;
}
}  // namespace

void GlyphAtlas::AddEdge(int w, int h, float edgeWidth) {
  // Distance from every pixel to the nearest one at least half covered, columns then rows.
  const size_t n = size_t(w) * size_t(h);
  distance_.resize(n);
  for (size_t i = 0; i < n; ++i) distance_[i] = coverage_[i] >= 128 ? 0 : 1e20f;
  const int longest = std::max(w, h);
  line_.resize(size_t(longest));
  parabolaOf_.resize(size_t(longest));
  parabolaAt_.resize(size_t(longest) + 1);
  for (int x = 0; x < w; ++x) {
    DistanceLine(&distance_[size_t(x)], h, w, line_.data(), parabolaOf_.data(), parabolaAt_.data());
    for (int y = 0; y < h; ++y) distance_[size_t(y) * size_t(w) + size_t(x)] = line_[size_t(y)];
  }
  for (int y = 0; y < h; ++y) {
    float* row = &distance_[size_t(y) * size_t(w)];
    DistanceLine(row, w, 1, line_.data(), parabolaOf_.data(), parabolaAt_.data());
    std::copy(line_.begin(), line_.begin() + w, row);
  }
  // Solid out to the edge's width (measured from the pixel centres just outside the shape, half a
  // pixel past its outline), then fading over the softness.
  const float softness = EdgeSoftness(edgeWidth);
  texels_.resize(n * 2);
  for (size_t i = 0; i < n; ++i) {
    const float d = std::sqrt(distance_[i]);
    const float edge = std::clamp((edgeWidth + 0.5f - d) / softness + 0.5f, 0.0f, 1.0f);
    texels_[i * 2] = coverage_[i];
    texels_[i * 2 + 1] = std::max(coverage_[i], uint8_t(edge * 255.0f + 0.5f));
  }
}

GlyphAtlas::GlyphAtlas(const FontFiles& fonts) {
  if (!TTF_WasInit() && TTF_Init() != 0)
    Log::Error(std::string("RENDER: TEXT DISABLED: ") + TTF_GetError());
  for (const auto& [kind, file] : {std::pair{kRegularFace, &fonts.regular},
                                   {kBoldFace, &fonts.bold},
                                   {kDisplayFace, &fonts.display}})
    if (Readable(file->path)) paths_[kind] = file->path;
  for (const auto& [kind, file] :
       {std::pair{kRegularFace, &fonts.regular}, {kBoldFace, &fonts.bold}})
    if (paths_[kind].empty())
      Log::Error("RENDER: FONT NOT FOUND: " + file->path + " (install " + file->package +
                 "); text is not drawn");
  fontsFound_ = !paths_[kRegularFace].empty() && !paths_[kBoldFace].empty();
  if (paths_[kDisplayFace].empty())
    Log::Warning("RENDER: FONT NOT FOUND: " + fonts.display.path + " (install " +
                 fonts.display.package + "); titles and numbers are drawn in " + fonts.bold.path);
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Only coverage is sampled (icons and glyphs are white): the shape and its soft edge, two
  // channels at half the memory of four.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RG8, kSize, kSize, 0, GL_RG, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  ResetGlyphs();
}

GlyphAtlas::~GlyphAtlas() {
  for (TTF_Font* font : fonts_)
    if (font) TTF_CloseFont(font);
  if (texture_ && GpuContext::Alive()) glDeleteTextures(1, &texture_);
}

void GlyphAtlas::DrawIcon(uint16_t id) {
  std::vector<uint8_t> rgba(size_t(kIconSize) * kIconSize * 4);
  icons::Rasterise(UiIcon(id), kIconSize, rgba);
  AlphaOf(rgba.data(), kIconSize, kIconSize, kIconSize * 4, coverage_);
  // Icons keep clear of their square's sides by more than their edge reaches.
  AddEdge(kIconSize, kIconSize, EdgeWidth(float(kIconSize)));
  glBindTexture(GL_TEXTURE_2D, texture_);
  Upload(iconAt_[id].x, iconAt_[id].y, kIconSize, kIconSize, texels_.data());
  iconDrawn_[id] = true;
}

Vec4 GlyphAtlas::IconUv(uint16_t id) {
  if (id == 0 || int(id) >= IconCount() || id >= kMaxIcons) return {0, 0, 0, 0};
  if (!iconDrawn_[id]) {
    // On the shelves with the glyphs: only the icons that show take room.
    int x = 0, y = 0;
    if (!Reserve(kIconSize, kIconSize, x, y)) {
      ResetGlyphs();
      if (!Reserve(kIconSize, kIconSize, x, y)) return {0, 0, 0, 0};
    }
    iconAt_[id] = {x, y};
    DrawIcon(id);
  }
  const float x = float(iconAt_[id].x), y = float(iconAt_[id].y);
  const float inset = 0.5f;
  return {(x + inset) / kSize, (y + inset) / kSize, (x + kIconSize - inset) / kSize,
          (y + kIconSize - inset) / kSize};
}

bool GlyphAtlas::StartsAgainForIcon(uint16_t id) const {
  return id > 0 && int(id) < IconCount() && id < kMaxIcons && !iconDrawn_[id] &&
         !Fits(kIconSize, kIconSize);
}

void GlyphAtlas::ResetGlyphs() {
  // Measures stay; each picture is drawn again, at a new place, when it is next asked for.
  for (auto& [key, face] : faces_)
    for (auto& [cp, glyph] : face.glyphs) glyph.drawn = false;
  iconDrawn_.reset();
  shelfX_ = 0;
  shelfY_ = 0;
  shelfH_ = 0;
}

bool GlyphAtlas::Fits(int w, int h) const {
  if (w > kSize || h > kSize) return false;
  const int y = shelfX_ + w > kSize ? shelfY_ + shelfH_ : shelfY_;
  return y + h <= kSize;
}

bool GlyphAtlas::Reserve(int w, int h, int& x, int& y) {
  if (!Fits(w, h)) return false;
  if (shelfX_ + w > kSize) {
    shelfY_ += shelfH_;
    shelfX_ = 0;
    shelfH_ = 0;
  }
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w;
  shelfH_ = std::max(shelfH_, h);
  return true;
}

void GlyphAtlas::BlockSize(const Glyph& g, int& w, int& h, int& pad) {
  // The shadow looks up and to the left of the glyph's rectangle by as far as it drops: that much
  // empty room is kept above and left of it, drawn with it, so the look-up finds emptiness
  // whatever lies next to it in the atlas (a smaller glyph's edge comes closer to its border).
  // One more column and row on the right and below are drawn with it too, so a sample at its
  // border never blends in what an earlier glyph left there before the atlas started again.
  pad = int(std::ceil(ShadowDrop(float(g.pixels)) * 1.1f)) + 1;
  w = g.w + pad + 1;
  h = g.h + pad + 1;
}

bool GlyphAtlas::StartsAgainFor(const PlacedGlyph& placed) {
  auto face = faces_.find(placed.faceKey);
  if (face == faces_.end()) return false;
  auto glyph = face->second.glyphs.find(placed.codepoint);
  if (glyph == face->second.glyphs.end() || glyph->second.drawn || glyph->second.w == 0)
    return false;
  int w = 0, h = 0, pad = 0;
  BlockSize(glyph->second, w, h, pad);
  return !Fits(w, h);
}

int GlyphAtlas::FaceKey(int pixels, FaceKind kind) const {
  if (paths_[kind].empty()) kind = kBoldFace;
  return pixels * kFaceKinds + kind;
}

GlyphAtlas::FaceKind GlyphAtlas::KindOf(const UiText& text) {
  return text.display ? kDisplayFace : text.bold ? kBoldFace : kRegularFace;
}

GlyphAtlas::Face* GlyphAtlas::GetFace(int pixels, FaceKind kind) {
  if (!fontsFound_ || !TTF_WasInit()) return nullptr;
  const int key = FaceKey(pixels, kind);
  if (paths_[kind].empty()) kind = kBoldFace;
  auto it = faces_.find(key);
  if (it != faces_.end()) {
    if (it->second.font && !FontAt(kind, pixels)) return nullptr;
    return it->second.font ? &it->second : nullptr;
  }
  Face face;
  face.font = FontAt(kind, pixels);
  if (face.font) {
    face.ascent = TTF_FontAscent(face.font);
    face.lineSkip = TTF_FontLineSkip(face.font);
  }
  auto& placed = faces_[key] = std::move(face);
  return placed.font ? &placed : nullptr;
}

TTF_Font* GlyphAtlas::FontAt(FaceKind kind, int pixels) {
  TTF_Font*& font = fonts_[kind];
  if (!font) {
    // Read from the file as glyphs are asked for: the font library keeps only what it has read.
    font = TTF_OpenFont(paths_[kind].c_str(), pixels);
    if (!font) {
      if (!warned_) Log::Error(std::string("RENDER: FONT DOES NOT OPEN: ") + TTF_GetError());
      warned_ = true;
      return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fontPixels_[kind] = pixels;
  }
  if (fontPixels_[kind] != pixels) {
    if (TTF_SetFontSize(font, pixels) != 0) return nullptr;
    fontPixels_[kind] = pixels;
  }
  return font;
}

const GlyphAtlas::Glyph* GlyphAtlas::GetGlyph(Face& face, uint32_t cp, int pixels) {
  auto it = face.glyphs.find(cp);
  if (it != face.glyphs.end()) return &it->second;
  const uint32_t key = cp;
  if (!TTF_GlyphIsProvided32(face.font, cp)) cp = '?';
  Glyph g;
  int minx, maxx, miny, maxy;
  TTF_GlyphMetrics32(face.font, cp, &minx, &maxx, &miny, &maxy, &g.advance);
  // The size of the picture TTF_RenderGlyph32_Blended makes, which measures the same way.
  char utf8[5] = {};
  EncodeUtf8(cp, utf8);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(face.font, utf8, &w, &h) == 0 && w > 0 && h > 0) {
    g.margin = GlyphMargin(pixels);
    g.w = w + 2 * g.margin;
    g.h = h + 2 * g.margin;
  }
  g.pixels = pixels;
  g.shown = cp;
  return &(face.glyphs[key] = g);
}

bool GlyphAtlas::DrawGlyph(Face& face, Glyph& g) {
  if (g.drawn) return true;
  if (g.w == 0) return false;
  SDL_Surface* s = TTF_RenderGlyph32_Blended(face.font, g.shown, SDL_Color{255, 255, 255, 255});
  if (!s) return false;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(s);
  if (!rgba) return false;
  if (rgba->w + 2 * g.margin != g.w || rgba->h + 2 * g.margin != g.h) {
    // Measured otherwise than drawn: the picture is left out rather than drawn at the wrong size.
    SDL_FreeSurface(rgba);
    return false;
  }
  int bw = 0, bh = 0, pad = 0;
  BlockSize(g, bw, bh, pad);
  int x = 0, y = 0;
  if (!Reserve(bw, bh, x, y)) {
    // Full: start again with only what the coming frames ask for. The glyphs' measures stay.
    ResetGlyphs();
    Reserve(bw, bh, x, y);
  }
  // The glyph's own pixels, framed by its margin and the room above and left of it.
  const int left = pad + g.margin, top = pad + g.margin;
  const uint8_t* pixelsIn = static_cast<const uint8_t*>(rgba->pixels);
  coverage_.assign(size_t(bw) * size_t(bh), 0);
  for (int row = 0; row < rgba->h; ++row)
    for (int col = 0; col < rgba->w; ++col)
      coverage_[size_t(row + top) * size_t(bw) + size_t(col + left)] =
          pixelsIn[size_t(row) * size_t(rgba->pitch) + size_t(col) * 4 + 3];
  SDL_FreeSurface(rgba);
  AddEdge(bw, bh, EdgeWidth(float(g.pixels)));
  glBindTexture(GL_TEXTURE_2D, texture_);
  Upload(x, y, bw, bh, texels_.data());
  x += pad;
  y += pad;
  g.drawn = true;
  g.x = x;
  g.y = y;
  return true;
}

bool GlyphAtlas::Draw(PlacedGlyph& placed) {
  // Through GetFace, which has the face's font ready at its size, as Layout had it.
  const int pixels = placed.faceKey / kFaceKinds;
  Face* face = GetFace(pixels, FaceKind(placed.faceKey % kFaceKinds));
  if (!face) return false;
  Face& f = *face;
  GetGlyph(f, placed.codepoint, pixels);
  Glyph& g = f.glyphs[placed.codepoint];
  if (!DrawGlyph(f, g)) return false;
  placed.uv = {float(g.x) / kSize, float(g.y) / kSize, float(g.x + g.w) / kSize,
               float(g.y + g.h) / kSize};
  return true;
}

int GlyphAtlas::DrawnPixels(float pixelSize) {
  if (!(pixelSize >= 1)) return 1;  // and no size at all
  if (pixelSize < float(kExactPixels) + 0.5f) return int(std::lround(pixelSize));
  const float rung = std::round(16 * std::log2(std::min(pixelSize, 512.0f) / kExactPixels));
  return std::min(512, int(std::lround(float(kExactPixels) * std::exp2(rung / 16))));
}

int GlyphAtlas::SizeInUse(int pixels, FaceKind kind) {
  if (frame_ == 0 || pixels <= kExactPixels) return pixels;
  const int key = FaceKey(pixels, kind);
  if (faces_.count(key)) return pixels;
  Asked& asked = asked_[key];
  asked.streak = asked.frame + 1 == frame_ ? asked.streak + 1
                 : asked.frame == frame_   ? asked.streak
                                           : 1;
  asked.frame = frame_;
  if (asked.streak >= kSteadyFrames) return pixels;
  int larger = 0, smaller = 0;
  for (const auto& [faceKey, face] : faces_) {
    if (!face.font || faceKey % kFaceKinds != key % kFaceKinds) continue;
    const int p = faceKey / kFaceKinds;
    if (p > pixels && 2 * p <= 3 * pixels && (!larger || p < larger)) larger = p;
    if (p < pixels && 5 * p >= 4 * pixels && p > smaller) smaller = p;
  }
  return larger ? larger : smaller ? smaller : pixels;
}

void GlyphAtlas::Layout(const UiText& text, std::vector<PlacedGlyph>& out) {
  const int asked = DrawnPixels(text.pixelSize);
  const int pixels = SizeInUse(asked, KindOf(text));
  // Laid out at the drawn size in a box of the same proportion, then scaled to the screen's.
  const float scale = asked > kExactPixels ? text.pixelSize / float(pixels) : 1;
  Face* face = GetFace(pixels, KindOf(text));
  if (!face || text.text.empty()) return;
  const int faceKey = FaceKey(pixels, KindOf(text));

  struct Item {
    uint32_t cp;
    int x;  // pen position in the line
  };
  std::vector<std::vector<Item>> lines(1);
  std::vector<int> widths(1, 0);
  int pen = 0;
  size_t lastSpace = std::string::npos;  // index in the current line after which to break
  uint32_t previous = 0;
  const float boxW = text.size.x / scale, boxH = text.size.y / scale;
  for (size_t i = 0; i < text.text.size();) {
    const uint32_t cp = NextCodepoint(text.text, i);
    if (cp == '\n') {
      widths.back() = pen;
      lines.emplace_back();
      widths.push_back(0);
      pen = 0;
      lastSpace = std::string::npos;
      previous = 0;
      continue;
    }
    const Glyph* g = GetGlyph(*face, cp, pixels);
    if (previous) pen += TTF_GetFontKerningSizeGlyphs32(face->font, previous, cp);
    lines.back().push_back({cp, pen});
    pen += g->advance;
    previous = cp;
    if (cp == ' ') lastSpace = lines.back().size();
    if (text.wrap && boxW > 0 && pen > boxW && lastSpace != std::string::npos &&
        lastSpace < lines.back().size()) {
      // Move the words after the last space to a new line.
      std::vector<Item> rest(lines.back().begin() + long(lastSpace), lines.back().end());
      lines.back().resize(lastSpace);
      int width = 0;
      for (const Item& it : lines.back())
        if (it.cp != ' ') width = it.x + face->glyphs[it.cp].advance;
      widths.back() = width;
      const int shift = rest.front().x;
      for (Item& it : rest) it.x -= shift;
      pen -= shift;
      lines.push_back(std::move(rest));
      widths.push_back(0);
      lastSpace = std::string::npos;
    }
  }
  widths.back() = pen;

  const int lineSkip = face->lineSkip;
  const float total = float(lineSkip) * float(lines.size());
  float top;  // y of the first line's top, from the box bottom
  switch (text.verticalAlign) {
    case TextVerticalAlign::Top:
      top = boxH;
      break;
    case TextVerticalAlign::Bottom:
      top = total;
      break;
    default:
      top = (boxH + total) * 0.5f;
      break;
  }
  for (size_t l = 0; l < lines.size(); ++l) {
    float x0 = 0;
    if (text.align == TextAlign::Center) x0 = (boxW - float(widths[l])) * 0.5f;
    if (text.align == TextAlign::Right) x0 = boxW - float(widths[l]);
    x0 = std::round(x0);
    const float lineTop = std::round(top - float(lineSkip) * float(l));
    for (const Item& it : lines[l]) {
      const Glyph& g = face->glyphs[it.cp];
      if (g.w == 0 || it.cp == ' ') continue;
      PlacedGlyph p;
      p.min = Vec2(x0 + float(it.x - g.margin), lineTop + float(g.margin - g.h)) * scale;
      p.max = Vec2(x0 + float(it.x - g.margin + g.w), lineTop + float(g.margin)) * scale;
      p.uv = {0, 0, 0, 0};
      p.margin = float(g.margin);
      p.scale = scale;
      p.faceKey = faceKey;
      p.codepoint = it.cp;
      out.push_back(p);
    }
  }
}

}  // namespace engine
