#pragma once
// Opens links in the user's browser (or the app that handles their scheme) through the platform.
// Every address asked for is kept, in order; in Record mode (tests, headless runs) that is all
// that happens.

#include <string>
#include <vector>

#include "engine/base/service.h"

namespace engine::sdk {

class UrlOpener : public Service<UrlOpener> {
 public:
  enum class Mode { Open, Record };
  explicit UrlOpener(Mode mode);
  ~UrlOpener();
  UrlOpener(const UrlOpener&) = delete;
  UrlOpener& operator=(const UrlOpener&) = delete;

  // False when the platform could not open it (logged); recorded either way.
  bool Open(const std::string& url);
  const std::vector<std::string>& Opened() const { return opened_; }
  Mode GetMode() const { return mode_; }

 private:
  Mode mode_;
  std::vector<std::string> opened_;
};

}  // namespace engine::sdk
