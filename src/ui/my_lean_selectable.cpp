/*
 * Subscribes to the selection component on the same object while enabled, and raises its own
 * events from those callbacks; the ids saved on enabling let disabling remove exactly these two.
 */
#include "src/ui/my_lean_selectable.h"

#include "engine/scene/game_object.h"

engine::FingerSelectable* MyLeanSelectable::Selectable() const {
  return Object()->GetComponent<engine::FingerSelectable>();
}

void MyLeanSelectable::OnEnable() {
  engine::FingerSelectable* s = Selectable();
  if (!s) return;
  // The callbacks hold a handle and check it on each call, rather than relying on a raw pointer.
  engine::Handle<MyLeanSelectable> self(this);
  selectedId_ = s->Selected.Add([self](engine::Finger*) {
    if (MyLeanSelectable* me = self.Get()) me->MyObject_Selected.Invoke(*me, MyEventData{});
  });
  deselectedId_ = s->Deselected.Add([self] {
    if (MyLeanSelectable* me = self.Get()) me->MyObject_Deselected.Invoke(*me, MyEventData{});
  });
}

void MyLeanSelectable::OnDisable() {
  engine::FingerSelectable* s = Selectable();
  if (!s) return;
  s->Selected.Remove(selectedId_);
  s->Deselected.Remove(deselectedId_);
  selectedId_ = deselectedId_ = 0;
}

void MyLeanSelectable::Deselect() {
  if (engine::FingerSelectable* s = Selectable(); s && s->IsSelected()) s->Deselect();
}
