#pragma once
// One page of the ball chooser: the ball model of its option, a caption, and while the option is
// locked a lock and its price. Every frame it measures how far it is from the carousel's middle
// and scales itself from 1.2 there down to 0.8 a page width or more away.

#include <memory>

#include "engine/canvas/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/component.h"
#include "src/ui/my_custom_option.h"

class MyHorizontalScrollSnap;
class MyPlayerManager;

class MyBallChoice : public engine::Component {
 public:
  engine::GameObject* myContainer = nullptr;
  engine::GameObject* myBall = nullptr;
  engine::GameObject* myLock = nullptr;
  engine::GameObject* myBlock = nullptr;
  MyHorizontalScrollSnap* myHorizontalScrollSnap = nullptr;
  std::shared_ptr<const MyCustomOption> myOption;
  int myNum = 0;
  engine::Label* myTextCost = nullptr;
  engine::Label* myTextDescription = nullptr;
  engine::RectTransform* myRectTransform = nullptr;
  float myDistanceFromCenter = 0;
  float myPositionFromCenter = 0;
  MyPlayerManager* myPlayerManager = nullptr;

  // Takes the option's model (destroying the template's placeholder), caption and price.
  void MySetup(engine::GameObject* optionObject, std::shared_ptr<const MyCustomOption> option,
               int num);
  static void MyRecursiveSetLayer(engine::GameObject* go, int layer);
  // Refreshes myDistanceFromCenter and myPositionFromCenter from where the carousel is now.
  void MyMeasure();
  // The same, with the content's local x already known (the manager reads it once a frame).
  void MyMeasure(float contentX);
  // The local x of the carousel's content, which every page's distance is measured against.
  float MyContentX() const;

  void Update() override;
  void RemapReferences(const engine::CloneMap& map) override;
};

// An option's caption: its name with a line break for every space.
std::string MyCaption(const std::string& name);
