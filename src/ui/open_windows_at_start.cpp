/*
 * Shows go before closes, so a window in both lists gets its close last; null entries are skipped.
 */
#include "src/ui/open_windows_at_start.h"

#include "engine/scene/clone_map.h"
#include "src/ui/my_modal.h"

void OpenWindowsAtStart::Start() {
  for (MyModal* m : show)
    if (m) m->MyShowModal();
  for (MyModal* m : close)
    if (m) m->MyClose();
}

void OpenWindowsAtStart::RemapReferences(const engine::CloneMap& map) {
  map.Remap(show);
  map.Remap(close);
}
