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
uint32_t lastId = 0;
}  // namespace

Texture::Texture(int width, int height, std::vector<uint8_t> rgba, bool smooth)
    : width_(width), height_(height), rgba_(std::move(rgba)), smooth_(smooth), id_(++lastId) {
  ENGINE_ASSERT(width > 0 && height > 0 && rgba_.size() == size_t(width) * size_t(height) * 4,
                "A texture needs width × height × 4 bytes of RGBA.");
  Registry()[id_] = this;
}

Texture::~Texture() {
  Registry().erase(id_);
  if (gpu_ && GpuContext::Alive() && gpuContext_ == GpuContext::Generation())
    glDeleteTextures(1, &gpu_);
}

Texture* Texture::Find(uint32_t id) {
  auto it = Registry().find(id);
  return it == Registry().end() ? nullptr : it->second;
}

uint32_t Texture::GpuHandle() const {
  if (gpu_ && gpuContext_ == GpuContext::Generation()) return gpu_;
  gpuContext_ = GpuContext::Generation();
  glGenTextures(1, &gpu_);
  glBindTexture(GL_TEXTURE_2D, gpu_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               rgba_.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  smooth_ ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth_ ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  if (smooth_) glGenerateMipmap(GL_TEXTURE_2D);
  return gpu_;
}

}  // namespace engine
