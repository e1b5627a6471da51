#pragma once
// The base of everything that lives on a scene object and gets the frame's notifications.

#include <cstddef>
#include <string>
#include <type_traits>

#include "engine/base/handle.h"

namespace engine {

class CloneMap;
class Collider;
class GameObject;
class Routine;
class Scene;
class Transform;
struct Contact;

// One address per component type. GetComponent compares a component's key with the asked type's
// before anything else: a pointer comparison, where typeid's equality may compare names.
template <class T>
struct ComponentTypeKey {
  static inline const char key = 0;
};

class Component : public Trackable {
 public:
  Component() = default;
  // A copy takes the values a derived class copies, never the identity or the lifecycle state.
  // The passes it takes part in come with its type, so a copy keeps them.
  Component(const Component& other)
      : Trackable(other),
        enabled_(other.enabled_),
        updates_(other.updates_),
        lateUpdates_(other.lateUpdates_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  GameObject* Object() const { return object_; }
  Transform& GetTransform() const;
  Scene& GetScene() const;
  const std::string& Name() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy, and not being destroyed.
  bool IsActiveAndEnabled() const;
  bool IsDestroyed() const { return destroyed_; }
  // Whether it was added as exactly T (not a type derived from T).
  template <class T>
  bool HasExactType() const {
    return typeKey_ == &ComponentTypeKey<T>::key;
  }

  // Runs a routine owned by this component: it stops only when the component is destroyed.
  void StartRoutine(Routine routine);

  // Notifications, in the order a component meets them.
  virtual void OnCreate() {}    // once, when its object is first active in the hierarchy
  virtual void OnEnable() {}    // each time it becomes active and enabled
  virtual void Start() {}       // once, before its first Update
  virtual void Update() {}      // every frame
  virtual void LateUpdate() {}  // every frame, after every Update, routine and tween
  virtual void OnDisable() {}
  virtual void OnDestroy() {}  // once, at the end of the frame it was destroyed in
  virtual void OnAppPause() {}
  virtual void OnAppResume() {}
  virtual void OnAppQuit() {}
  // Delivered after the physics step, on the components of both objects involved.
  virtual void OnTriggerEnter(Collider& other) { (void)other; }
  virtual void OnContactBegin(const Contact& contact) { (void)contact; }

  // After a clone, references that pointed inside the copied hierarchy are re-pointed at the
  // copies. Components that hold references to objects or components override this.
  virtual void RemapReferences(const CloneMap& map) { (void)map; }

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* object_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool queuedForStart_ = false;  // on the scene's pending-start queue, so it is queued once
  bool wasActive_ = false;       // whether OnEnable has run without a matching OnDisable
  bool destroyed_ = false;
  // Whether its type overrides Update / LateUpdate: only those are walked by the frame's passes.
  bool updates_ = false;
  bool lateUpdates_ = false;
  size_t registryIndex_ = 0;       // place in the scene's component list
  size_t updateIndex_ = 0;         // place in the scene's list of those that update
  size_t lateUpdateIndex_ = 0;     // and of those that update late
  const char* typeKey_ = nullptr;  // ComponentTypeKey of the type it was added as
};

// Whether T (or a base between it and Component) overrides the notification: if not, its member
// pointer still names Component's own.
template <class T>
constexpr bool kOverridesUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
template <class T>
constexpr bool kOverridesLateUpdate =
    !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;

// The component as a T, or none: the exact type first, then a cast unless T is final.
template <class T>
T* ComponentCast(Component* c) {
  if (c->HasExactType<T>()) return static_cast<T*>(c);
  if constexpr (std::is_final_v<T>)
    return nullptr;
  else
    return dynamic_cast<T*>(c);
}

}  // namespace engine
