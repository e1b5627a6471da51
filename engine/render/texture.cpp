/*
 * Keeps RGBA pictures in memory and copies them to the GPU when their GPU name is first asked for.
 * Constructors enter each texture in a shared id table and the destructor takes it out, so a
 * lookup finds living textures only. An upload pulls the pixels, which runs a pending painter, and
 * adds a chain of halved levels if the texture is smooth.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/assert.h"
#include "engine/render/gl.h"
#include "engine/render/gpu_context.h"

namespace engine {
namespace {
std::unordered_map<uint32_t, Texture*>& Registry() {
  static std::unordered_map<uint32_t, Texture*> registry;
  return registry;
}
// Raised before each use, so the first id is 1 and 0 stays free to mean none.
uint32_t lastId = 0;
}  // namespace

Texture::Texture(int width, int height, std::vector<uint8_t> rgba, bool smooth)
    : width_(width), height_(height), rgba_(std::move(rgba)), smooth_(smooth), id_(++lastId) {
  ENGINE_ASSERT(width > 0 && height > 0 && rgba_.size() == size_t(width) * size_t(height) * 4,
                "A texture needs width × height × 4 bytes of RGBA.");
  Registry()[id_] = this;
}

Texture::Texture(int width, int height, Painter paint, bool smooth)
    : width_(width), height_(height), paint_(std::move(paint)), smooth_(smooth), id_(++lastId) {
  ENGINE_ASSERT(width > 0 && height > 0 && paint_, "A painted texture needs a size and a painter.");
  Registry()[id_] = this;
}

const std::vector<uint8_t>& Texture::Pixels() const {
  if (paint_) {
    rgba_ = paint_();
    // Dropping the painter marks the pixels as painted, so it runs once, and releases whatever it
    // captured.
    paint_ = nullptr;
    ENGINE_ASSERT(rgba_.size() == size_t(width_) * size_t(height_) * 4,
                  "A texture's painter must return width × height × 4 bytes of RGBA.");
  }
  return rgba_;
}

Texture::~Texture() {
  Registry().erase(id_);
  // A GL name belongs to the context that made it: in a later one the same number could be another
  // texture, so it is left alone.
  if (gpu_ && GpuContext::Alive() && gpuContext_ == GpuContext::Generation())
    glDeleteTextures(1, &gpu_);
}

Texture* Texture::Find(uint32_t id) {
  auto it = Registry().find(id);
  return it == Registry().end() ? nullptr : it->second;
}

void HalveTexture(int width, int height, const std::vector<uint8_t>& rgba, int& halfWidth,
                  int& halfHeight, std::vector<uint8_t>& half) {
  halfWidth = std::max(width / 2, 1);
  halfHeight = std::max(height / 2, 1);
  half.resize(size_t(halfWidth) * size_t(halfHeight) * 4);
  for (int y = 0; y < halfHeight; ++y) {
    // As a plain box filter: an odd last row or column is left out, and a side of 1 stays 1.
    const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
    for (int x = 0; x < halfWidth; ++x) {
      const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
      const uint8_t* a = &rgba[(size_t(y0) * size_t(width) + size_t(x0)) * 4];
      const uint8_t* b = &rgba[(size_t(y0) * size_t(width) + size_t(x1)) * 4];
      const uint8_t* c = &rgba[(size_t(y1) * size_t(width) + size_t(x0)) * 4];
      const uint8_t* d = &rgba[(size_t(y1) * size_t(width) + size_t(x1)) * 4];
      uint8_t* out = &half[(size_t(y) * size_t(halfWidth) + size_t(x)) * 4];
      // Adding 2 rounds to nearest: a sum of 2 gives 1 rather than 0, and four 255s give 1022 / 4
      // = 255, which still fits a byte.
      for (int i = 0; i < 4; ++i) out[i] = uint8_t((a[i] + b[i] + c[i] + d[i] + 2) / 4);
    }
  }
}

uint32_t Texture::GpuHandle() const {
  // A name from an earlier context fails this test and the picture is uploaded again. This path
  // binds nothing, while an upload leaves the texture bound.
  if (gpu_ && gpuContext_ == GpuContext::Generation()) return gpu_;
  gpuContext_ = GpuContext::Generation();
  glGenTextures(1, &gpu_);
  glBindTexture(GL_TEXTURE_2D, gpu_);
  const std::vector<uint8_t>& rgba = Pixels();
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               rgba.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  smooth_ ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth_ ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  if (smooth_) {
    // The smaller levels are made here rather than by glGenerateMipmap, which on a software
    // renderer builds and runs a drawing pipeline for it: most of the start-up time.
    std::vector<uint8_t> level = rgba, half;
    int w = width_, h = height_;
    // The mipmap filter needs every level down to 1 × 1, or the texture is incomplete: 5 × 3 gives
    // 2 × 1, then 1 × 1.
    for (int i = 1; w > 1 || h > 1; ++i) {
      int hw = 0, hh = 0;
      HalveTexture(w, h, level, hw, hh, half);
      glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, hw, hh, 0, GL_RGBA, GL_UNSIGNED_BYTE, half.data());
      level.swap(half);
      w = hw;
      h = hh;
    }
  }
  return gpu_;
}

}  // namespace engine
