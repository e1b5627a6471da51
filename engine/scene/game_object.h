#pragma once
// A scene object: a name, an active flag, a layer, a place in the hierarchy, a transform, and the
// components it owns. The scene owns the object; everything else holds a pointer or a Handle.

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/base/assert.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace engine {

class Scene;

class GameObject : public Trackable {
 public:
  GameObject(Scene* scene, std::string name);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // The object's text form in logs: its name and kind.
  std::string ToString() const { return name_ + " (GameObject)"; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool IsDestroyed() const { return destroyed_; }

  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  void SetLayerRecursively(int layer);

  GameObject* Parent() const { return parent_; }
  // Keeps the world position, rotation and scale unless worldPositionStays is false.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  const std::vector<GameObject*>& Children() const { return children_; }
  // Moves the object to this place among its siblings (0 first); children are drawn and searched
  // in this order.
  void SetSiblingIndex(size_t index);
  // A direct child by name, or a path of names separated by '/'.
  GameObject* FindChild(std::string_view path) const;

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }
  Scene& GetScene() const { return *scene_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args);

  template <class T>
  T* GetComponent() const;
  template <class T>
  void GetComponents(std::vector<T*>& out) const;
  // Depth first from this object, in hierarchy order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

 private:
  friend class Scene;
  friend class Component;
  using Cloner = std::unique_ptr<Component> (*)(const Component&);
  void Attach(std::unique_ptr<Component> component, Cloner cloner, const char* typeKey);
  // Calls visit(T&) depth first from this object until it returns true; true when one did.
  template <class T, class Visit>
  bool VisitInChildren(bool includeInactive, Visit& visit) const;

  Scene* scene_;
  std::string name_;
  Transform transform_{this};
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<Cloner> cloners_;  // parallel to components_
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  bool keepAcrossLoads_ = false;
};

template <class T>
std::unique_ptr<Component> CloneComponentAs(const Component& source) {
  if constexpr (std::is_copy_constructible_v<T>) {
    return std::make_unique<T>(static_cast<const T&>(source));
  } else {
    ENGINE_ASSERT(false, "This component cannot be cloned: give it a copy constructor.");
    return nullptr;
  }
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type.");
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = owned.get();
  raw->updates_ = kOverridesUpdate<T>;
  raw->lateUpdates_ = kOverridesLateUpdate<T>;
  Attach(std::move(owned), &CloneComponentAs<T>, &ComponentTypeKey<T>::key);
  return raw;
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (c->IsDestroyed()) continue;
    // The exact type first: it is the common case, and far cheaper than a failed dynamic_cast.
    if (T* t = ComponentCast<T>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
  for (const auto& c : components_)
    if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
}

template <class T, class Visit>
bool GameObject::VisitInChildren(bool includeInactive, Visit& visit) const {
  if (!includeInactive && !activeInHierarchy_) return false;
  for (const auto& c : components_)
    if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroyed() && visit(*t)) return true;
  // By index: the visit may add children.
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i]->VisitInChildren<T>(includeInactive, visit)) return true;
  return false;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  auto first = [&](T& t) {
    found = &t;
    return true;
  };
  VisitInChildren<T>(includeInactive, first);
  return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  auto collect = [&](T& t) {
    found.push_back(&t);
    return false;
  };
  VisitInChildren<T>(includeInactive, collect);
  return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}

}  // namespace engine
