#pragma once
// The engine's services (clocks, random source, routines, tweens, physics, drawing, input...) are
// owned by the app; components reach the running one through T::Current(). This is the one kind of
// global the engine has, and each service names it in its own header.

#include "engine/base/assert.h"

namespace engine {

template <class T>
class Service {
 public:
  static T& Current() {
    ENGINE_ASSERT(current_ != nullptr,
                  "No engine service of this kind is running. Create the App (or the service) "
                  "before using it.");
    return *current_;
  }
  static T* TryCurrent() { return current_; }
  static void SetCurrent(T* service) { current_ = service; }

 private:
  static inline T* current_ = nullptr;
};

}  // namespace engine
