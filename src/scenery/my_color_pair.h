#pragma once
// A colour pair for the sky: one solid colour or a top-to-bottom gradient. A settings asset that
// the scene makes once and the colour shifter passes around by pointer.

#include "engine/math/math.h"

class MyColorPair {
 public:
  enum class MyType { Solid_Top = 0, Solid_Bottom = 1, Gradient = 2 };

  MyType myType = MyType::Gradient;
  engine::Color myTopColor;
  engine::Color myBottomColor;

  engine::Color MyTopColor() const {
    return myType == MyType::Solid_Bottom ? myBottomColor : myTopColor;
  }
  engine::Color MyBottomColor() const {
    return myType == MyType::Solid_Top ? myTopColor : myBottomColor;
  }
};
