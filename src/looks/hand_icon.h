#pragma once
// The instruction hand's outline: the pointing hand grown by a rim, drawn dark behind the white
// hand so it stands out over a bright sky or a cloud as well as over a dark sky.

#include "engine/render/ui_icons.h"

namespace looks {

engine::UiIcon HandOutlineIcon();

}  // namespace looks
