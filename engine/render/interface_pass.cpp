/*
 * Draws a range of the interface's draw list, gathering quads and glyphs into one vertex batch in
 * list order. The batch is sent early when something would invalidate or reorder it: another
 * picture texture, an atlas about to start again, or a layer view, which draws scene objects
 * directly. Painting order is therefore the list's order. Items that would not show are dropped
 * before they reach the atlas, so they cost no glyph or icon pictures.
 */
#include "engine/render/renderer_impl.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/render/gl.h"
#include "engine/render/gpu_context.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/screen_line.h"
#include "engine/render/surface_shader.h"
#include "engine/render/texture.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {
// True when a quad lies wholly beyond one side of the frame, where it draws nothing.
bool OutsideFrame(const Vec2 c[4], int width, int height) {
  // All four corners must be beyond the same side. A quad larger than the frame can have every
  // corner outside and still cover it, so corners beyond different sides do not count.
  const auto all = [&](auto beyond) {
    return beyond(c[0]) && beyond(c[1]) && beyond(c[2]) && beyond(c[3]);
  };
  return all([](Vec2 p) { return p.x <= 0; }) || all([](Vec2 p) { return p.y <= 0; }) ||
         all([&](Vec2 p) { return p.x >= float(width); }) ||
         all([&](Vec2 p) { return p.y >= float(height); });
}
}  // namespace

// Corners run bottom-left, bottom-right, top-right, top-left. They place the quad on screen, while
// size gives the shape's own pixels, from which the shader's local coordinates are made: 100 × 40
// gives locals of ±50 and ±20. An empty size is replaced by the lengths of the bottom and left
// edges.
void Renderer::Impl::PushQuad(const Vec2 corners[4], Vec2 size, const Color& color, int mode,
                              float radius, float thickness, const Vec4& uvRect,
                              const Color& outline) {
  Vec2 s = size;
  if (s.x <= 0 || s.y <= 0)
    s = {glm::length(corners[1] - corners[0]), glm::length(corners[3] - corners[0])};
  const Vec2 h = s * 0.5f;
  const Vec2 locals[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
  // uvRect: (u0, t of the bottom edge, u1, t of the top edge).
  const Vec2 uvs[4] = {
      {uvRect.x, uvRect.y}, {uvRect.z, uvRect.y}, {uvRect.z, uvRect.w}, {uvRect.x, uvRect.w}};
  const Vec4 c(color.r, color.g, color.b, color.a);
  // Mode, radius and thickness travel with each vertex instead of as uniforms, so different shapes
  // share one draw call. For atlas quads the radius slot carries the shadow's drop.
  const Vec3 params(float(mode), radius, thickness);
  const Vec4 o(outline.r, outline.g, outline.b, outline.a);
  for (int k : {0, 1, 2, 0, 2, 3})
    uiVerts.push_back({corners[k], locals[k], h, uvs[k], c, params, o});
}

// Sends the queued quads in one draw call and empties the batch; with nothing queued it changes
// nothing. State is set again on each flush because a layer view may have been drawn since the
// last.
void Renderer::Impl::FlushUi(int width, int height) {
  if (uiVerts.empty()) return;
  ui->Use();
  ui->Set("u_screen", float(width), float(height));
  ui->Set("u_atlas", 0);
  ui->Set("u_texture", 1);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlas->Texture());
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, uiBoundTexture ? uiBoundTexture : whiteTexture);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(uiVerts.size() * sizeof(UiVertex)), uiVerts.data(),
               GL_STREAM_DRAW);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that it accumulates as coverage: a half-transparent quad over an
  // opaque pixel leaves alpha 0.5 + 1 × 0.5 = 1, where the colour factors would leave 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(uiVerts.size()));
  ++stats->drawCalls;
  uiVerts.clear();
}

void Renderer::Impl::AddText(const UiText& t, int width, int height) {
  glyphs.clear();
  atlas->Layout(t, glyphs);
  if (glyphs.empty()) return;
  Vec2 size = t.size;
  if (size.x <= 0 || size.y <= 0)
    size = {glm::length(t.corners[1] - t.corners[0]), glm::length(t.corners[3] - t.corners[0])};
  const Vec2 o = t.corners[0];
  // Screen steps for one pixel of the label's box, so a turned or scaled label carries its glyphs
  // along. A box 200 wide whose bottom edge spans 100 screen pixels has a step of 0.5, and a glyph
  // at x = 40 lands 20 along.
  const Vec2 ux = size.x > 0 ? (t.corners[1] - t.corners[0]) / size.x : Vec2(1, 0);
  const Vec2 uy = size.y > 0 ? (t.corners[3] - t.corners[0]) / size.y : Vec2(0, 1);
  const float drop = GlyphAtlas::ShadowDrop(t.pixelSize);
  const bool edged = t.outline.a > 0;
  for (auto g : glyphs) {
    // Plain text leaves out the margin its edge fills.
    const float m = edged ? 0 : g.margin * g.scale;
    const Vec2 lo = g.min + Vec2(m, m), hi = g.max - Vec2(m, m);
    const Vec2 c[4] = {o + ux * lo.x + uy * lo.y, o + ux * hi.x + uy * lo.y,
                       o + ux * hi.x + uy * hi.y, o + ux * lo.x + uy * hi.y};
    // A glyph off the frame is never drawn into the atlas.
    if (OutsideFrame(c, width, height)) continue;
    // Must come before Draw: quads already queued hold uvs into places that Draw may overwrite
    // when the atlas starts again.
    if (atlas->StartsAgainFor(g)) FlushUi(width, height);
    if (!atlas->Draw(g)) continue;
    if (!edged) {
      // The uvs lose the same margin as the quad, but in atlas pixels, so without the scale. With
      // margin 6 and scale 1.5 the quad gives up 9 pixels a side and the uvs 6 / 1536. This has to
      // follow Draw, which sets the uv.
      const float du = g.margin / float(GlyphAtlas::kSize);
      g.min = lo;
      g.max = hi;
      g.uv += Vec4(du, du, -du, -du);
    }
    // Glyph rows are stored top first: the bottom edge samples the larger t.
    PushQuad(c, g.max - g.min, t.color, kUiAtlas, drop, 0, {g.uv.x, g.uv.w, g.uv.z, g.uv.y},
             t.outline);
  }
}

void Renderer::Impl::DrawLayerView(Scene& scene, const UiLayerView& v, int width, int height) {
  // Rounds outward to whole pixels, then clamps to the frame: 10.4 to 20.2 becomes 10 to 21. A
  // view left with no area is skipped.
  const int x0 = std::clamp(int(std::floor(v.min.x)), 0, width);
  const int y0 = std::clamp(int(std::floor(v.min.y)), 0, height);
  const int x1 = std::clamp(int(std::ceil(v.max.x)), 0, width);
  const int y1 = std::clamp(int(std::ceil(v.max.y)), 0, height);
  if (x1 <= x0 || y1 <= y0) return;
  glEnable(GL_SCISSOR_TEST);
  glScissor(x0, y0, x1 - x0, y1 - y0);
  // glClear obeys both the depth mask and the scissor: the mask must be on for it to work, and the
  // scissor keeps it to this view's rectangle.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  // Objects of the layer live in screen pixels: x, y from the bottom-left, nearer at lower z.
  const Mat4 proj = glm::ortho(0.0f, float(width), 0.0f, float(height), -2000.0f, 2000.0f);
  // The projection looks down negative z, so z is negated to bring lower values nearer.
  const Mat4 view = glm::scale(Mat4(1), Vec3(1, 1, -1));
  const Vec3 eye(width * 0.5f, height * 0.5f, -1000.0f);
  // Masking with 31 keeps the shift within the 32 layer bits.
  DrawScene(scene, 1u << (v.renderLayer & 31), view, proj, eye, {0, 0, 1}, {1, 0, 0}, {0, 1, 0});
  glDisable(GL_SCISSOR_TEST);
}

// Draws items begin up to but not including end, cut short at the end of the list. Items whose
// index points past their array are skipped.
void Renderer::Impl::DrawUi(Scene& scene, const UiDrawList& list, size_t begin, size_t end,
                            int width, int height) {
  uiVerts.clear();
  uiBoundTexture = 0;
  for (size_t i = begin; i < end && i < list.items.size(); ++i) {
    const UiDrawItem& item = list.items[i];
    if (item.kind == UiDrawItem::Kind::Quad) {
      if (item.index >= list.quads.size()) continue;
      const UiQuad& q = list.quads[item.index];
      // Nothing of it would show (a window faded out or slid off the screen, say): it costs no
      // raster work, and an icon is not drawn into the atlas until it shows.
      if (q.color.a <= 0 && (q.shape != UiShape::Icon || q.outline.a <= 0)) continue;
      if (OutsideFrame(q.corners, width, height)) continue;
      switch (q.shape) {
        case UiShape::Rect:
          PushQuad(q.corners, q.size, q.color, kUiRect, 0, 0, {0, 0, 1, 1});
          break;
        case UiShape::RoundedRect:
          PushQuad(q.corners, q.size, q.color, kUiRounded, q.cornerRadius, 0, {0, 0, 1, 1});
          break;
        case UiShape::Circle:
          PushQuad(q.corners, q.size, q.color, kUiCircle, 0, 0, {0, 0, 1, 1});
          break;
        case UiShape::Ring:
          PushQuad(q.corners, q.size, q.color, kUiRing, 0, q.thickness, {0, 0, 1, 1});
          break;
        case UiShape::Texture: {
          Texture* tex = Texture::Find(q.texture);
          if (!tex) break;
          const uint32_t handle = tex->GpuHandle();
          // A batch can hold one picture texture, so a change sends what is queued with the old
          // one first. Pictures A, A, B need two batches, but A, B, A need three. Shapes without a
          // picture join whichever batch is open.
          if (handle != uiBoundTexture && !uiVerts.empty()) FlushUi(width, height);
          uiBoundTexture = handle;
          // uv's v grows up the picture; rows are stored top first.
          PushQuad(q.corners, q.size, q.color, kUiTexture, 0, 0,
                   {q.uv.x, 1 - q.uv.y, q.uv.z, 1 - q.uv.w});
          break;
        }
        case UiShape::Icon: {
          // Asked before IconUv, which may draw the icon and so restart the atlas under quads
          // still queued.
          if (atlas->StartsAgainForIcon(q.iconId)) FlushUi(width, height);
          const Vec4 uv = atlas->IconUv(q.iconId);
          if (uv.z <= uv.x) break;
          const float side = q.size.y > 0 ? q.size.y : glm::length(q.corners[3] - q.corners[0]);
          PushQuad(q.corners, q.size, q.color, kUiAtlas, GlyphAtlas::ShadowDrop(side), 0,
                   {uv.x, uv.w, uv.z, uv.y}, q.outline);
          break;
        }
      }
    } else if (item.kind == UiDrawItem::Kind::Text) {
      // Invisible text is not laid out, so its glyphs are drawn into the atlas when it shows.
      if (item.index < list.texts.size() &&
          (list.texts[item.index].color.a > 0 || list.texts[item.index].outline.a > 0))
        AddText(list.texts[item.index], width, height);
    } else if (item.index < list.layerViews.size()) {
      // Sends the items before the view first, so that the view's objects are drawn over them.
      FlushUi(width, height);
      DrawLayerView(scene, list.layerViews[item.index], width, height);
    }
  }
  FlushUi(width, height);
}

}  // namespace engine
