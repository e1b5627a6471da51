/*
 * Records a share, copies its text and shows a sheet for it on an overlay canvas. Present keeps
 * the request first, then in a browser build lets the browser take it, and otherwise fills the
 * clipboard and calls Build, which lays out a new view after closing the old one. view_ and
 * picture_ belong together: both are set by Build and let go by Close, which the dim background,
 * the Done button and the destructor all reach.
 */
#include "engine/sdk/share_sheet.h"

#include <SDL.h>
#include <stb_image.h>

#include "engine/base/log.h"
#include "engine/render/texture.h"
#include "engine/render/ui_icons.h"
#ifdef __EMSCRIPTEN__
#include "engine/sdk/browser_share.h"
#endif
#include "engine/sdk/overlay.h"

namespace engine::sdk {

namespace {
using overlay::kInk;
using overlay::kQuiet;

// The shared text as the sheet shows it: words too long for the box (a store address) broken
// into pieces, so nothing runs off the sheet. What is shared and copied stays as it was.
std::string Displayed(const std::string& text, size_t longest) {
  std::string out;
  size_t run = 0;
  for (char c : text) {
    // Only a space or a newline ends a run. With longest at 19, a word of 45 letters comes out as
    // pieces of 19, 19 and 7.
    if (c == ' ' || c == '\n')
      run = 0;
    else if (run == longest) {
      out += '\n';
      run = 0;
    }
    if (c != ' ' && c != '\n') ++run;
    out += c;
  }
  return out;
}

std::shared_ptr<Texture> LoadPicture(const std::string& path) {
  int w = 0, h = 0, n = 0;
  stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &n, 4);
  if (!pixels) {
    Log::Warning("SHARE SHEET CANNOT READ " + path);
    return nullptr;
  }
  // The load asked for 4 channels, so the size is w * h * 4 whatever the file holds; the copy lets
  // stb's buffer be freed at once.
  std::vector<uint8_t> rgba(pixels, pixels + size_t(w) * h * 4);
  stbi_image_free(pixels);
  return std::make_shared<Texture>(w, h, std::move(rgba));
}
}  // namespace

ShareSheet::ShareSheet() {
  SetCurrent(this);
}

ShareSheet::~ShareSheet() {
  Close();
  // Another sheet may have become the current one since, and it must stay so.
  if (TryCurrent() == this) SetCurrent(nullptr);
}

std::string ShareSheet::FilePath(const std::string& uri) {
  const std::string scheme = "file://";
  return uri.rfind(scheme, 0) == 0 ? uri.substr(scheme.size()) : std::string();
}

void ShareSheet::Present(const ShareRequest& request) {
  // Kept before any step that can fail or return early, so Shares and CopiedText also answer for
  // shares that showed no sheet.
  shares_.push_back(request);
  copied_ = request.text;
#ifdef __EMSCRIPTEN__
  if (BrowserShare(request)) return;
#endif
  if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(request.text.c_str()) != 0)
    Log::Info(std::string("CLIPBOARD UNAVAILABLE: ") + SDL_GetError());
  Build(request);
}

void ShareSheet::Close() {
  if (GameObject* v = view_.Get()) v->GetScene().Destroy(v);
  view_.Reset();
  // The image holds only the texture's id, so picture_ has to keep the texture alive while the
  // view is up; it goes after the view.
  picture_.reset();
}

void ShareSheet::Build(const ShareRequest& request) {
  Close();
  // Without a scene there is nothing to draw on: the share stays recorded and Shown stays false.
  if (!Scene::Current()) return;
  Scene& scene = *Scene::Current();
  GameObject* root = overlay::Root(scene, "Share Sheet", 6);
  GameObject* dim = overlay::Box(scene, "Dim", root, {0, 0}, {1, 1})->Object();
  overlay::ButtonOn(dim, {0, 0, 0, 0.55f}, Image::Shape::Rect, 0, [this] { Close(); });

  // A sheet rising from the bottom edge, as phones show it.
  GameObject* sheet =
      overlay::Box(scene, "Sheet", root, {0, 0}, {1, 0}, {0, -60}, {0, 1400})->Object();
  // The sheet reaches 60 units below the screen, as much as its corner radius, so the lower
  // corners round off out of sight.
  overlay::Fill(sheet, {1, 1, 1, 1}, Image::Shape::RoundedRect, 60);
  // Offsets are taken from the sheet's top edge, downwards negative: -170 to -70 is a strip 100
  // high.
  auto box = [&](const std::string& name, Vec2 min, Vec2 max) {
    return overlay::Box(scene, name, sheet, {0, 1}, {1, 1}, min, max)->Object();
  };
  GameObject* grip = overlay::At(scene, "Grip", sheet, {0.5f, 1}, {0, -40}, {140, 14})->Object();
  overlay::Fill(grip, {0.85f, 0.86f, 0.88f, 1}, Image::Shape::RoundedRect, 7);
  overlay::Text(box("Heading", {60, -170}, {-60, -70}), "Share", 62, kInk, true, TextAlign::Left);

  // The picture, kept to the screen's proportions, beside the subject and the text.
  const std::string path = FilePath(request.streamUri);
  picture_ = path.empty() ? nullptr : LoadPicture(path);
  const float pw = 360, ph = 640;
  // The position is the frame's centre, {240, -520}, so it covers 60 to 420 across and 200 to 840
  // down. The subject and text start at 470, clear of it, and the text box ends level with it at
  // 840.
  GameObject* frame =
      overlay::At(scene, "Picture", sheet, {0, 1}, {60 + pw / 2, -200 - ph / 2}, {pw, ph})
          ->Object();
  Image* picture = overlay::Fill(frame, {0.9f, 0.9f, 0.92f, 1}, Image::Shape::Sprite);
  if (picture_) {
    picture->color = {1, 1, 1, 1};
    picture->sprite.texture = picture_->Id();
  } else {
    picture->shape = Image::Shape::RoundedRect;
    picture->cornerRadius = 20;
  }
  overlay::Text(box("Subject", {pw + 110, -290}, {-60, -200}), request.subject, 54, kInk, true,
                TextAlign::Left);
  Label* text = overlay::Text(box("Text", {pw + 110, -840}, {-60, -310}),
                              Displayed(request.text, 19), 42, kInk, false, TextAlign::Left);
  text->verticalAlign = TextVerticalAlign::Top;
  text->wrap = true;
  overlay::Text(box("Copied", {60, -1000}, {-60, -900}), "Text copied to the clipboard", 40, kQuiet,
                false, TextAlign::Left);

  GameObject* done =
      overlay::At(scene, "Button_CloseShare", sheet, {0.5f, 1}, {0, -1140}, {560, 150})->Object();
  overlay::ButtonOn(done, {0.24f, 0.52f, 0.95f, 1}, Image::Shape::RoundedRect, 75,
                    [this] { Close(); });
  overlay::Text(done, "Done", 58, {1, 1, 1, 1}, true);
  view_ = root;
}

}  // namespace engine::sdk
