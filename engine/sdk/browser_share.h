#pragma once
// Sharing in the browser: the Web Share API with the picture, where the browser has it; where it
// does not, the picture is offered as a download and the game's own share sheet shows the rest.

#include "engine/sdk/share_sheet.h"

namespace engine::sdk {

// True when the browser's share sheet took the request (it answers later; a refusal or a cancel
// is logged). False when it cannot share pictures: the picture has then been offered as a
// download, and the caller shows its own sheet.
bool BrowserShare(const ShareRequest& request);

}  // namespace engine::sdk
