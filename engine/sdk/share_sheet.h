#pragma once
// The platform's share sheet: what a send intent lands in. It shows the shared picture, the text
// and the subject over the game, copies the text to the clipboard, and keeps every share of the
// run for tests and the state dump.

#include <memory>
#include <string>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/service.h"

namespace engine {
class GameObject;
class Texture;
}  // namespace engine

namespace engine::sdk {

struct ShareRequest {
  std::string streamUri;  // "file://" + the picture's path, or empty
  std::string text;
  std::string subject;
  std::string type;
};

class ShareSheet : public Service<ShareSheet> {
 public:
  ShareSheet();
  ~ShareSheet();
  ShareSheet(const ShareSheet&) = delete;
  ShareSheet& operator=(const ShareSheet&) = delete;

  // Main thread.
  void Present(const ShareRequest& request);
  void Close();
  bool Shown() const { return bool(view_); }

  const std::vector<ShareRequest>& Shares() const { return shares_; }
  // The last text put on the clipboard by a share (also where the platform has no clipboard).
  const std::string& CopiedText() const { return copied_; }
  // The path behind a "file://" address; empty for anything else.
  static std::string FilePath(const std::string& uri);

 private:
  void Build(const ShareRequest& request);

  std::vector<ShareRequest> shares_;
  std::string copied_;
  Handle<GameObject> view_;
  std::shared_ptr<Texture> picture_;
};

}  // namespace engine::sdk
