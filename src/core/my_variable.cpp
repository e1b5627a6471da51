/*
 * Holds the one change event that all variables share, and creates variables with a starting value
 * without raising it.
 */
#include "src/core/my_variable.h"

engine::Event<MyVariable*>& MyVariable::OnMyValueChanged() {
  // Built on first use, so static initializers elsewhere can already add listeners.
  static engine::Event<MyVariable*> event = [] {
    engine::Event<MyVariable*> e;
    e.Add([](MyVariable*) {});
    return e;
  }();
  return event;
}

std::unique_ptr<MyVariable_Bool> MyVariable_Bool::CreateInstance(bool defaultValue) {
  auto v = std::make_unique<MyVariable_Bool>();
  v->Value = defaultValue;
  return v;
}

std::unique_ptr<MyVariable_String> MyVariable_String::CreateInstance(
    std::optional<std::string> defaultValue) {
  auto v = std::make_unique<MyVariable_String>();
  v->Value = std::move(defaultValue);
  return v;
}
