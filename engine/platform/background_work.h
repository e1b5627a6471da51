#pragma once
// How work that may run beside the frame is started (std::async's launch policy): on a thread of
// its own where the platform has threads; in the browser, which has none for us, on the main
// thread when its result is first asked for.

#include <future>

namespace engine {

#ifdef __EMSCRIPTEN__
inline constexpr std::launch kBackgroundLaunch = std::launch::deferred;
#else
inline constexpr std::launch kBackgroundLaunch = std::launch::async;
#endif

}  // namespace engine
