/*
 * Carries pixels from the current renderer to a PNG file: the capture functions forward to that
 * renderer and return false when there is none, and WritePng encodes what they deliver and passes
 * the bytes to the file store.
 */
#include "engine/render/frame_capture.h"

#include <stb_image_write.h>

#include <string>

#include "engine/base/log.h"
#include "engine/render/renderer.h"
#include "engine/storage/file_store.h"

namespace engine {

bool WritePng(const std::string& path, const std::vector<uint8_t>& rgb, int width, int height) {
  // The encoder reads rgb through a bare pointer, so its length is checked first, in size_t to
  // keep large products from overflowing int. A 2 × 2 picture needs 12 bytes; extra ones are
  // ignored.
  if (width <= 0 || height <= 0 || rgb.size() < size_t(width) * size_t(height) * 3) {
    Log::Error("SCREENSHOT ERROR: NO FRAME TO WRITE");
    return false;
  }
  // Encoded whole first, then written as the record is: a full disk leaves no part of a picture
  // behind, and its reason reaches the log.
  std::string png;
  // Captures nothing, so it converts to the plain function pointer stb takes; the string comes in
  // through context.
  const auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
  };
  if (!stbi_write_png_to_func(append, &png, width, height, 3, rgb.data(), width * 3)) {
    Log::Error("SCREENSHOT ERROR: CANNOT ENCODE " + path);
    return false;
  }
  std::string error;
  if (!file_store::WriteAtomically(path, png, error)) {
    Log::Error("SCREENSHOT ERROR: CANNOT WRITE " + path + " (" + error + ")");
    return false;
  }
  return true;
}

bool CaptureFrame(std::vector<uint8_t>& rgb, int& width, int& height) {
  Renderer* r = Renderer::TryCurrent();
  return r && r->ReadFrame(rgb, width, height);
}

void KeepAppFrame() {
  // Without a renderer the request is dropped silently.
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
