#pragma once
// One piece of a window that comes and goes. Shown, it sits where the scene put it; hidden, it sits
// one canvas size (or one size of its own) off that place towards myDirection, either deactivated
// (Off) or active but not pressable (On). Showing slides it in, hiding slides it out; on the way
// it can fade a fade group and give one object a half turn. Every slide and fade lasts
// MySavedData::DurationUI seconds.

#include "engine/canvas/canvas.h"
#include "engine/canvas/fade_group.h"
#include "engine/canvas/rect_transform.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"

class MyUIAnimate : public engine::Component {
 public:
  enum class MyOffScreenMode { Off = 0, On = 1 };
  enum class MyAmount { Canvas = 0, Self = 1 };
  enum class MyDirection { Bottom = 0, Top = 1, Right = 2, Left = 3 };

  engine::GameObject* myButtonToSpin = nullptr;
  engine::FadeGroup* myCanvasGroupToFade = nullptr;
  bool myIsShowing = false;
  MyOffScreenMode myOffScreenMode = MyOffScreenMode::Off;
  MyAmount myAmount = MyAmount::Canvas;
  MyDirection myDirection = MyDirection::Bottom;
  engine::Vec3 myOriginalPosition{0, 0, 0};
  engine::Vec2 mySize{0, 0};
  engine::Canvas* myCanvas = nullptr;

  void MyAnimateIn();
  void MyAnimateOut();
  void MyMoveOut();
  void MyToggle();

  void OnCreate() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void MyMove(engine::Vec2 position, bool animated);
  void MyRotate(engine::Vec3 rotation, float duration);
  engine::Vec2 MyVectorDirection();
  void MyStartMove();
  void MyFinishMove();
  engine::RectTransform* Rect() const;
};
