#include "src/core/my_singleton.h"

#include <vector>

namespace singleton_detail {

// Keeps what follows the last "::", so "game::Score" gives "Score"; if demangling fails, the raw
// name is used.
std::string TypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  std::string full = status == 0 && name ? name.get() : type.name();
  const size_t colon = full.rfind("::");
  return colon == std::string::npos ? full : full.substr(colon + 2);
}

namespace {
struct Resets {
  std::mutex lock;
  std::vector<void (*)()> all;
};
Resets& TheResets() {
  static Resets resets;
  return resets;
}
}  // namespace

void RegisterReset(void (*reset)()) {
  Resets& resets = TheResets();
  std::lock_guard guard(resets.lock);
  resets.all.push_back(reset);
}

engine::Scene& StandInScene() {
  // Never destroyed: stand-ins must outlive every caller, static destructors included.
  static engine::Scene* scene = new engine::Scene();
  return *scene;
}

}  // namespace singleton_detail

void ResetAllSingletons() {
  singleton_detail::Resets& resets = singleton_detail::TheResets();
  std::lock_guard guard(resets.lock);
  // The lock is held and not recursive: a reset that registered another would deadlock.
  for (void (*reset)() : resets.all) reset();
}
