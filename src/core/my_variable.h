#pragma once
// Small shared values wired in the scene, with one change notification for all of them. Changing
// Value raises nothing; the owner calls MyValueChanged() when listeners should hear of it.

#include <memory>
#include <optional>
#include <string>

#include "engine/flow/event.h"

class MyVariable {
 public:
  virtual ~MyVariable() = default;
  void MyValueChanged() { OnMyValueChanged().Invoke(this); }
  // Class-wide; it always has at least the do-nothing listener it starts with.
  static engine::Event<MyVariable*>& OnMyValueChanged();
};

class MyVariable_Bool : public MyVariable {
 public:
  bool Value = false;
  void MyToggle() { Value = !Value; }
  static std::unique_ptr<MyVariable_Bool> CreateInstance(bool defaultValue);
};

class MyVariable_String : public MyVariable {
 public:
  std::optional<std::string> Value;  // none on creation
  static std::unique_ptr<MyVariable_String> CreateInstance(std::optional<std::string> defaultValue);
};
