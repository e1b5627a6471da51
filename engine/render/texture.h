#pragma once
// An RGBA8 picture on the CPU side with its GPU copy. Each texture has an id that interface quads
// (UiQuad::texture) use to name it; the id reads as none once the texture is freed.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Texture {
 public:
  Texture(int width, int height, std::vector<uint8_t> rgba, bool smooth = true);
  // A picture painted when its pixels are first needed (drawn or read), not when it is made: a
  // look that is never shown costs nothing. paint returns width × height × 4 bytes of RGBA.
  using Painter = std::function<std::vector<uint8_t>()>;
  Texture(int width, int height, Painter paint, bool smooth = true);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<uint8_t>& Pixels() const;
  bool Painted() const { return !paint_; }
  bool Smooth() const { return smooth_; }
  uint32_t Id() const { return id_; }

  // The live texture with this id, or none.
  static Texture* Find(uint32_t id);

  // Uploads on first use, with its mip levels when smooth; needs a current GL context.
  uint32_t GpuHandle() const;

 private:
  int width_, height_;
  mutable std::vector<uint8_t> rgba_;
  mutable Painter paint_;  // set until the pixels are painted
  bool smooth_;
  uint32_t id_;
  mutable uint32_t gpu_ = 0;
  mutable unsigned gpuContext_ = 0;
};

// A picture of half the size (each side halved, at least 1) whose pixels are the averages of 2 × 2
// blocks: one mip level from the one above it.
void HalveTexture(int width, int height, const std::vector<uint8_t>& rgba, int& halfWidth,
                  int& halfHeight, std::vector<uint8_t>& half);

}  // namespace engine
