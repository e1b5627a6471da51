#pragma once
// Writing a drawn frame to a PNG file (the share feature and --screenshot use it).

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// rgb: width × height × 3 bytes, rows top first. Written whole or not at all (as the record is);
// false, with the reason logged, when it cannot be.
bool WritePng(const std::string& path, const std::vector<uint8_t>& rgb, int width, int height);

// The last frame the renderer drew, as 8-bit RGB rows top first; false when nothing was drawn.
bool CaptureFrame(std::vector<uint8_t>& rgb, int& width, int& height);
// The app's own frame, without what the platform draws over it (a service's banner or sheet), as
// a phone's engine captures it: KeepAppFrame asks the next frame drawn to keep it, CaptureAppFrame
// hands it over once that frame is drawn (once: the next frame lets go of a copy not taken);
// false when nothing was drawn or the frame was not kept.
void KeepAppFrame();
bool CaptureAppFrame(std::vector<uint8_t>& rgb, int& width, int& height);
// CaptureFrame, then WritePng.
bool CaptureFrameToPng(const std::string& path);

}  // namespace engine
