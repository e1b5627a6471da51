#pragma once
// Whether a GL context is current, so GPU objects freed after the window has gone (a mesh kept in
// a static, a texture held by a test) are not handed to a dead context.

namespace engine {

class GpuContext {
 public:
  static bool Alive() { return alive_; }
  static void SetAlive(bool alive) { alive_ = alive; }

 private:
  static inline bool alive_ = false;
};

}  // namespace engine
