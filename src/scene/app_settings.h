#pragma once
// The settings assets of the device services, as the editor would author them: the per-platform
// app settings, the addresses the game opens, and the advert test devices.

#include <string>
#include <vector>

#include "src/services/my_app_specific.h"
#include "src/services/my_social_links.h"

namespace app_settings {
const MyAppSpecific& Android();
const MyAppSpecific& IOS();
const MySocialLinks& Links();
// Devices that receive test adverts (the emulator is added by the advert requests themselves).
const std::vector<std::string>& AdTestDevices();
}  // namespace app_settings
