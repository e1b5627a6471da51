/*
 * Builds a fresh material on each call: picks a shader kind, then sets its colours, numbers and
 * flags. Plain parts use the engine's lit, unlit or gradient kinds, while the ball, the net and
 * the puffy clouds use the game's own surface shaders. The backboard and floor pictures are
 * painted once and shared by the materials that show them, so changing such a picture would show
 * in all of those, whereas changing a material's values touches that one alone.
 */
#include "src/looks/materials.h"

#include "engine/render/texture.h"
#include "src/looks/pictures.h"
#include "src/looks/surfaces.h"

using engine::Color;
using engine::Material;
using engine::ShaderKind;

namespace looks {

std::shared_ptr<Material> Basketball(const Color& leather, const Color& seams) {
  auto m = std::make_shared<Material>(BasketballSurface());
  m->SetColor("_Color", leather);
  m->SetColor("_SeamColor", seams);
  // The ball's shader uses this gloss on the leather and fades it to 0.05 in the seams.
  m->SetFloat("_Glossiness", 0.25f);
  return m;
}

std::shared_ptr<Material> Rim() {
  auto m = std::make_shared<Material>(ShaderKind::Lit);
  m->SetColor("_Color", {0.95f, 0.3f, 0.08f});
  m->SetFloat("_Glossiness", 0.7f);
  m->SetFloat("_Emission", 0.15f);
  return m;
}

// Shares its name with the painter in the pictures header; the two int arguments below select that
// one.
std::shared_ptr<Material> Backboard() {
  // Sides of powers of two, as every other picture of the intro has: the software rasteriser
  // compiles a variant of the lit program for each kind of texture size it samples.
  static const auto picture = looks::Backboard(128, 256);
  auto m = std::make_shared<Material>(ShaderKind::Lit);
  m->SetColor("_Color", {1, 1, 1});
  m->mainTexture = picture;
  m->SetFloat("_Glossiness", 0.5f);
  m->SetFloat("_Emission", 0.2f);
  return m;
}

std::shared_ptr<Material> BackboardFrame() {
  auto m = std::make_shared<Material>(ShaderKind::Lit);
  m->SetColor("_Color", {0.25f, 0.27f, 0.32f});
  m->SetFloat("_Glossiness", 0.4f);
  return m;
}

std::shared_ptr<Material> Net() {
  auto m = std::make_shared<Material>(NetSurface());
  m->SetColor("_Color", {1, 1, 1, 1});
  // The shader returns partial alpha along the edges of the cords, which only shows as a soft edge
  // with blending on.
  m->transparent = true;
  m->doubleSided = true;
  return m;
}

std::shared_ptr<Material> CourtFloor() {
  static const auto planks = looks::WoodPlanks(256);
  auto m = std::make_shared<Material>(ShaderKind::Lit);
  m->SetColor("_Color", {1, 1, 1});
  m->mainTexture = planks;
  // Repeats the picture eight times along u: at four planks a picture, 32 planks for each unit of
  // u.
  m->textureScale = {8, 1};
  m->SetFloat("_Glossiness", 0.35f);
  m->SetFloat("_Emission", 0.1f);
  return m;
}

std::shared_ptr<Material> CourtEdge() {
  auto m = std::make_shared<Material>(ShaderKind::Lit);
  m->SetColor("_Color", {0.55f, 0.3f, 0.16f});
  m->SetFloat("_Glossiness", 0.1f);
  return m;
}

std::shared_ptr<Material> Gem() {
  auto m = std::make_shared<Material>(ShaderKind::Lit);
  m->SetColor("_Color", {0.2f, 0.85f, 1.0f});
  m->SetFloat("_Glossiness", 0.95f);
  m->SetFloat("_Emission", 0.35f);
  return m;
}

std::shared_ptr<Material> Cloud() {
  auto m = std::make_shared<Material>(CloudSurface());
  m->SetColor("_Color", {1, 1, 1, 0.92f});
  m->SetColor("_ShadeColor", {0.78f, 0.84f, 0.94f, 1});
  m->transparent = true;
  return m;
}

std::shared_ptr<Material> CloudSprite(uint32_t seed) {
  auto m = std::make_shared<Material>(ShaderKind::Unlit);
  m->SetColor("_Color", {1, 1, 1, 0.95f});
  // Painted anew on each call, 256 by 128 pixels, because the picture depends on the seed; keep
  // the material rather than asking for it again.
  m->mainTexture = looks::Cloud(seed, 256);
  m->transparent = true;
  m->doubleSided = true;  // mirrored clouds show their back
  return m;
}

std::shared_ptr<Material> Sky(const Color& top, const Color& bottom) {
  auto m = std::make_shared<Material>(ShaderKind::Gradient);
  m->SetColor("_Top", top);
  m->SetColor("_Bottom", bottom);
  // The low queue number is there to put the sky ahead of the rest; as it writes no depth,
  // whatever is drawn later covers it.
  m->renderQueue = -100;
  m->doubleSided = true;
  m->writesDepth = false;  // the camera framing keeps the quad in the playfield's plane
  return m;
}

std::shared_ptr<Material> LineBar() {
  auto m = std::make_shared<Material>(ShaderKind::Lit);
  // Warm yellow: it reads against every sky and against the white backboard.
  m->SetColor("_Color", {1, 0.84f, 0.22f});
  m->SetFloat("_Glossiness", 0.6f);
  m->SetFloat("_Emission", 0.45f);
  return m;
}

std::shared_ptr<Material> Painted(const Color& color, float gloss) {
  auto m = std::make_shared<Material>(ShaderKind::Lit);
  m->SetColor("_Color", color);
  m->SetFloat("_Glossiness", gloss);
  return m;
}

}  // namespace looks
