/*
 * Keeps a fixed table of phone screens, finds one by name and prints them all as text. The table
 * is built on first use and never changes afterwards, so references and pointers into it stay good
 * until the program exits.
 */
#include "engine/render/device_profile.h"

#include <cstdio>

namespace engine {

PixelRect DeviceProfile::SafeArea() const {
  // Pixel rectangles start at the bottom-left corner, so the bottom inset becomes y. For
  // iphone-14-pro, y is 102 and the height 2556 − 177 − 102 = 2277.
  return {float(insetLeft), float(insetBottom), float(width - insetLeft - insetRight),
          float(height - insetTop - insetBottom)};
}

const std::vector<DeviceProfile>& DeviceProfiles() {
  // Sizes and densities as the phones report them; insets are the status bar or cut-out at the
  // top and the gesture or home bar at the bottom.
  static const std::vector<DeviceProfile> profiles = {
      {"pixel-7", "20:9 phone with a punch-hole camera", 1080, 2400, 416, 118, 63, 0, 0},
      {"galaxy-s20", "tall 20:9 phone, 3200 pixels high", 1440, 3200, 563, 110, 0, 0, 0},
      {"iphone-se", "small 16:9 phone with a home button", 750, 1334, 326, 40, 0, 0, 0},
      {"iphone-14-pro", "phone with a large cut-out and a home bar", 1179, 2556, 460, 177, 102, 0,
       0},
      {"iphone-x", "notched 19.5:9 phone with a home bar", 1125, 2436, 458, 132, 102, 0, 0},
      {"ipad-9", "4:3 tablet", 1620, 2160, 264, 40, 0, 0, 0},
      {"moto-e", "small budget 16:9 phone at low density", 720, 1280, 294, 48, 0, 0, 0},
  };
  return profiles;
}

const DeviceProfile* FindDeviceProfile(std::string_view name) {
  // The match is exact, case included; an unknown name gives null.
  for (const DeviceProfile& p : DeviceProfiles())
    if (p.name == name) return &p;
  return nullptr;
}

std::string DescribeDeviceProfiles() {
  std::string out;
  char line[256];
  for (const DeviceProfile& p : DeviceProfiles()) {
    // A line too long for the buffer is cut short, its newline with it.
    std::snprintf(line, sizeof line, "%-14s %4d x %-4d %3.0f dpi  insets top %d bottom %d  %s\n",
                  p.name.c_str(), p.width, p.height, p.dpi, p.insetTop, p.insetBottom,
                  p.description.c_str());
    out += line;
  }
  return out;
}

}  // namespace engine
