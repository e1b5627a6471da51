#pragma once
// Passes the selection component's selected and deselected notifications on as two events of its
// own, with the sender, for anything in the interface that wants to follow a page's selection.

#include "engine/flow/event.h"
#include "engine/input/finger_selectable.h"
#include "engine/scene/component.h"

class MyLeanSelectable : public engine::Component {
 public:
  struct MyEventData {};
  engine::Event<MyLeanSelectable&, const MyEventData&> MyObject_Selected;
  engine::Event<MyLeanSelectable&, const MyEventData&> MyObject_Deselected;

  // Deselects the selection component beside it, if that counts as selected.
  void Deselect();

  MyLeanSelectable() = default;
  // Subscribers belong to the original; a copy starts without them.
  MyLeanSelectable(const MyLeanSelectable& other) : Component(other) {}

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::FingerSelectable* Selectable() const;
  engine::Event<engine::Finger*>::Id selectedId_ = 0;
  engine::Event<>::Id deselectedId_ = 0;
};
