#pragma once
// A window that comes and goes as a whole. Showing brings every animated element below it in
// (and fades in its backdrop, if it darkens what lies behind); closing takes them out again. Its
// close buttons close it by themselves; a question window gets its answers from
// MyShowModalWithYesButtonAction.

#include <functional>
#include <string>
#include <vector>

#include "engine/canvas/button.h"
#include "engine/canvas/label.h"
#include "engine/scene/component.h"
#include "src/ui/my_modal_bg.h"
#include "src/ui/my_ui_animate.h"

class MyModal : public engine::Component {
 public:
  MyModal_BG* myModal_BG = nullptr;
  std::vector<MyUIAnimate*> myAnimate;
  engine::Label* myTitle = nullptr;
  engine::Label* mySubTitle = nullptr;
  engine::Button* myYesButton = nullptr;
  bool myShouldDarkenBG = false;
  std::vector<engine::Button*> myCloseButtons;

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
