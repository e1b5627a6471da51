#include "engine/sdk/url_opener.h"

#include <SDL.h>

#include "engine/base/log.h"

namespace engine::sdk {

UrlOpener::UrlOpener(Mode mode) : mode_(mode) {
  SetCurrent(this);
}

UrlOpener::~UrlOpener() {
  if (TryCurrent() == this) SetCurrent(nullptr);
}

bool UrlOpener::Open(const std::string& url) {
  opened_.push_back(url);
  if (mode_ == Mode::Record) return true;
  // SDL hands the address to the desktop's opener as one argument, never through a shell.
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Warning("OPEN URL FAILED " + url + ": " + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace engine::sdk
