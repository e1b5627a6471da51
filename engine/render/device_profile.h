#pragma once
// Phone screens the game can pretend to run on: pixel size, density and the insets of notches,
// cut-outs and home bars, so layouts can be seen as on those phones.

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/screen.h"

namespace engine {

struct DeviceProfile {
  std::string name;  // what --device takes
  std::string description;
  int width = 0, height = 0;  // pixels, portrait
  float dpi = 0;
  // Unsafe bands in pixels.
  int insetTop = 0, insetBottom = 0, insetLeft = 0, insetRight = 0;

  PixelRect SafeArea() const;
  void ApplyTo(Screen& screen) const { screen.Set(width, height, dpi, SafeArea()); }
};

const std::vector<DeviceProfile>& DeviceProfiles();
// The profile of that name, or none.
const DeviceProfile* FindDeviceProfile(std::string_view name);
// One line per profile: name, size, density, insets and description.
std::string DescribeDeviceProfiles();

}  // namespace engine
