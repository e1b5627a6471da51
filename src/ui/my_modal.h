#pragma once
// A window that comes and goes as a whole. Showing brings every animated element below it in
// (and fades in its backdrop, if it darkens what lies behind); closing takes them out again. Its
// close buttons close it by themselves; a question window gets its answers from
// MyShowModalWithYesButtonAction. Every reference is a handle: an element destroyed while the
// window lives is skipped, not touched.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/handle.h"
#include "engine/canvas/button.h"
#include "engine/canvas/label.h"
#include "engine/scene/component.h"
#include "src/ui/my_modal_bg.h"
#include "src/ui/my_ui_animate.h"

class MyModal : public engine::Component {
 public:
  engine::Handle<MyModal_BG> myModal_BG;
  std::vector<engine::Handle<MyUIAnimate>> myAnimate;
  engine::Handle<engine::Label> myTitle;
  engine::Handle<engine::Label> mySubTitle;
  engine::Handle<engine::Button> myYesButton;
  bool myShouldDarkenBG = false;
  std::vector<engine::Handle<engine::Button>> myCloseButtons;

  void MyShowModal();
  void MyShowModal(const std::string& title, const std::string& subtitle);
  // Either action may be empty; with neither this is MyShowModal(title, subtitle).
  void MyShowModalWithYesButtonAction(const std::string& title, const std::string& subtitle,
                                      std::function<void()> yesAction,
                                      std::function<void()> noAction);
  void MyClose();

  void OnCreate() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  // Attaches MyClose to a button as a listener added in code.
  void AttachClose(engine::Button& button);
};
