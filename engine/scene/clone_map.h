#pragma once
// The originals of a clone mapped to their copies, for re-pointing references after cloning.

#include <unordered_map>
#include <vector>

#include "engine/base/handle.h"

namespace engine {

class CloneMap {
 public:
  void Add(const Trackable* original, Trackable* copy) { map_[original] = copy; }

  // The copy of original, or original itself when it lies outside the cloned hierarchy.
  template <class T>
  T* Find(T* original) const {
    auto it = map_.find(original);
    return it == map_.end() ? original : static_cast<T*>(it->second);
  }
  template <class T>
  void Remap(T*& reference) const {
    if (reference) reference = Find(reference);
  }
  template <class T>
  void Remap(Handle<T>& reference) const {
    if (T* target = reference.Get()) reference = Handle<T>(Find(target));
  }
  template <class T>
  void Remap(std::vector<T>& references) const {
    for (auto& r : references) Remap(r);
  }

 private:
  std::unordered_map<const Trackable*, Trackable*> map_;
};

}  // namespace engine
