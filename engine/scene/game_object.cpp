/*
 * Keeps an object's components and its place in the tree, as an entry in its parent's child list
 * or, without a parent, in the scene's roots. Changes of activity or parent end with the scene
 * working out again who is active.
 */
#include "engine/scene/game_object.h"

#include <algorithm>

#include "engine/scene/scene.h"

namespace engine {

GameObject::GameObject(Scene* scene, std::string name) : scene_(scene), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> component, Cloner cloner, const char* typeKey) {
  ENGINE_ASSERT(!destroyed_, "AddComponent was called on an object that is being destroyed.");
  Component* c = component.get();
  c->object_ = this;
  c->typeKey_ = typeKey;
  components_.push_back(std::move(component));
  cloners_.push_back(cloner);
  // Last: outside a build this may run OnCreate at once, which can use object_.
  scene_->Register(c);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  scene_->OnHierarchyActivation(this);
}

void GameObject::SetLayerRecursively(int layer) {
  layer_ = layer;
  for (GameObject* child : children_) child->SetLayerRecursively(layer);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  for (GameObject* p = parent; p; p = p->parent_)
    ENGINE_ASSERT(p != this, "SetParent would make an object its own ancestor.");
  const Vec3 position = transform_.Position();
  const Quat rotation = transform_.Rotation();
  const Vec3 scale = transform_.LossyScale();

  scene_->RemoveFromHierarchy(this);
  parent_ = parent;
  if (parent)
    parent->children_.push_back(this);
  else
    scene_->roots_.push_back(this);

  if (worldPositionStays) {
    transform_.SetPosition(position);
    transform_.SetRotation(rotation);
    const Vec3 parentScale = parent ? parent->transform_.LossyScale() : Vec3(1);
    // World scale 6 under -2 gives 6 / 2 * -1 = -3; the small terms keep a zero parent scale from
    // giving a division by zero or a sign of 0.
    transform_.SetLocalScale(scale / glm::max(glm::abs(parentScale), Vec3(1e-6f)) *
                             glm::sign(parentScale + Vec3(1e-12f)));
  }
  scene_->OnHierarchyActivation(this);
}

void GameObject::SetSiblingIndex(size_t index) {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  // The index counts after the removal: moving A to 1 in A, B, C gives B, A, C.
  list.insert(list.begin() + long(std::min(index, list.size())), this);
}

// Looks up one name per round, "a/b" as a, then b under it. The first match is final: a later
// sibling of the same name is not tried.
GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (GameObject* child : at->children_)
      if (!child->destroyed_ && child->name_ == head) {
        next = child;
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(at);
}

}  // namespace engine
