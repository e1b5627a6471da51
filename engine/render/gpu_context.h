#pragma once
// Whether a GL context is current, so GPU objects freed after the window has gone (a mesh kept in
// a static, a texture held by a test) are not handed to a dead context, and which context it is.

namespace engine {

class GpuContext {
 public:
  static bool Alive() { return alive_; }
  static void SetAlive(bool alive) {
    alive_ = alive;
    if (alive) ++generation_;
  }
  // Changes with every new context: GPU objects made under another one are gone and must be made
  // again (built-in meshes and textures outlive the window that first drew them).
  static unsigned Generation() { return generation_; }

 private:
  static inline bool alive_ = false;
  static inline unsigned generation_ = 0;
};

}  // namespace engine
