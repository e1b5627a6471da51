#include "engine/render/frame_capture.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/base/log.h"
#include "engine/render/renderer.h"

namespace engine {

bool WritePng(const std::string& path, const std::vector<uint8_t>& rgb, int width, int height) {
  if (width <= 0 || height <= 0 || rgb.size() < size_t(width) * size_t(height) * 3) {
    Log::Error("SCREENSHOT ERROR: NO FRAME TO WRITE");
    return false;
  }
  errno = 0;
  if (!stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3)) {
    const int error = errno;
    Log::Error("SCREENSHOT ERROR: CANNOT WRITE " + path +
               (error ? std::string(" (") + std::strerror(error) + ")" : std::string()));
    return false;
  }
  return true;
}

bool CaptureFrame(std::vector<uint8_t>& rgb, int& width, int& height) {
  Renderer* r = Renderer::TryCurrent();
  return r && r->ReadFrame(rgb, width, height);
}

void KeepAppFrame() {
  if (Renderer* r = Renderer::TryCurrent()) r->KeepAppFrame();
}

bool CaptureAppFrame(std::vector<uint8_t>& rgb, int& width, int& height) {
  Renderer* r = Renderer::TryCurrent();
  return r && r->ReadAppFrame(rgb, width, height);
}

bool CaptureFrameToPng(const std::string& path) {
  std::vector<uint8_t> rgb;
  int w = 0, h = 0;
  if (!CaptureFrame(rgb, w, h)) {
    Log::Error("SCREENSHOT ERROR: NOTHING WAS DRAWN");
    return false;
  }
  return WritePng(path, rgb, w, h);
}

}  // namespace engine
