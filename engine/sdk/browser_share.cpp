/*
 * Passes a share request from C++ to the browser through one JavaScript function. The picture is
 * read from Emscripten's file system into a File, which goes to navigator.share or, failing that,
 * to a download link.
 */
#include "engine/sdk/browser_share.h"

#include <emscripten.h>

namespace engine::sdk {
namespace {

// JavaScript, as the browser runs it.
// clang-format off
EM_JS(int, ShareThroughBrowser, (const char* pathText, const char* text, const char* title), {
  const path = UTF8ToString(pathText);
  let file = null;
  if (path) {
    try {
      const bytes = FS.readFile(path);
      file = new File([bytes], path.split('/').pop(), {type : 'image/png'});
    } catch (e) {
      console.warn('bankshot: the shared picture cannot be read: ' + e);
    }
  }
  const data = {text : UTF8ToString(text), title : UTF8ToString(title)};
  if (file) data.files = [file];
  if (navigator.share && (!navigator.canShare || navigator.canShare(data))) {
    // The promise settles after this function has returned, so a cancelled share still counts as 1
    // and is only logged.
    navigator.share(data).catch(e => console.info('bankshot: share not made: ' + e));
    return 1;
  }
  if (file) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(file);
    link.download = file.name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    // The click only starts the download, so the URL stays valid for ten seconds more.
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }
  return 0;
});
// clang-format on

}  // namespace

bool BrowserShare(const ShareRequest& request) {
  return ShareThroughBrowser(ShareSheet::FilePath(request.streamUri).c_str(), request.text.c_str(),
                             request.subject.c_str()) != 0;
}

}  // namespace engine::sdk
