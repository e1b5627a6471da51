#pragma once
// The scene owns every object. It runs the components' per-frame passes for the app, defers
// destruction to the end of the frame, clones templates, and loads and unloads object sets.
//
// Passes iterate a snapshot of the component list and skip what was destroyed or switched off
// during the pass, so a component may destroy or create anything from any notification. The
// Update and LateUpdate passes walk only the components whose type overrides the call: most of a
// scene (rectangles, images, colliders) never does, and copying and testing them twice a frame
// was a tenth of a quiet frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/game_object.h"

namespace engine {

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene the running app plays; set by whoever owns it.
  static Scene* Current() { return current_; }
  static void SetCurrent(Scene* scene) { current_ = scene; }

  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // Copies the template's whole hierarchy with its components' current values. References inside
  // the copied hierarchy are re-pointed at the copies; the copy starts as active as the template.
  GameObject* Clone(const GameObject& source, GameObject* parent = nullptr);

  // Deferred: the object or component is switched off and gone at the end of the frame.
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  // The mark that keeps a root object (and its children) alive when another object set loads.
  void KeepAcrossSceneLoads(GameObject* object);
  static constexpr const char* kKeepAcrossSceneLoadsName = "KeepAcrossSceneLoads";

  // Destroys every object not kept across loads, then runs build. Objects built inside are created
  // without notifications; when build returns they all get OnCreate and OnEnable, in creation
  // order, so values set by build are in place before any component sees them.
  //
  // Safe from anywhere: asked for while the scene is busy (inside a frame, a pass, a build,
  // another load or a flush) it only records the request, and the last request made runs at the
  // end of the frame (EndFrame), or at the next flush when no frame is running. The objects a
  // notification or callback is iterating therefore never vanish under it.
  void Load(const std::function<void(Scene&)>& build);
  bool LoadPending() const { return pendingLoad_ != nullptr; }
  // Destroys every object, kept ones too, with their notifications: the end of the app. Objects
  // made by those notifications (a singleton first asked for while quitting) are destroyed too,
  // so nothing outlives the shutdown.
  void DestroyAll();
  // Holds creation notifications between Begin and End, as Load does.
  void BeginBuild();
  void EndBuild();
  // Called after every Load, e.g. to restart the time since load.
  void SetLoadedCallback(std::function<void()> callback) { onLoaded_ = std::move(callback); }

  // Every live component of type T, depth first over the root objects in creation order.
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  GameObject* FindObject(std::string_view name) const;  // active objects only

  // Services that belong to this scene but live in libraries above it (its physics world): one
  // per type, set and cleared by the service itself. None when the scene has no such service.
  template <class T>
  T* Attached() const {
    for (const auto& a : attached_)
      if (a.key == &AttachKey<T>::key) return static_cast<T*>(a.service);
    return nullptr;
  }
  template <class T>
  void Attach(T* service) {
    std::erase_if(attached_, [](const Attachment& a) { return a.key == &AttachKey<T>::key; });
    if (service) attached_.push_back({&AttachKey<T>::key, service});
  }

  // Moves on whenever something an interface rectangle or its layout depends on may have changed:
  // the hierarchy (objects made, reparented, destroyed), what is switched on (objects, components,
  // components added and removed), and whatever a component reports with NoteLayoutChange (a
  // rectangle's size, anchors or pivot, a canvas's scaling). Rectangles computed under one stamp
  // stay true while it holds.
  uint64_t LayoutStamp() const { return layoutStamp_; }
  void NoteLayoutChange() { ++layoutStamp_; }

  const std::vector<GameObject*>& Roots() const { return roots_; }
  size_t ObjectCount() const { return objects_.size(); }
  size_t ComponentCount() const { return components_.size(); }
  size_t PendingStartCount() const { return pendingStart_.size(); }

  // The frame's passes, called by the app in its fixed order. BeginFrame and EndFrame bracket
  // the frame; EndFrame flushes the deferred destruction and then runs a load asked for during it.
  void BeginFrame() { inFrame_ = true; }
  void EndFrame();
  void RunStarts();
  void RunUpdates();
  void RunLateUpdates();
  void FlushDestroyed();
  void BroadcastPause();
  void BroadcastResume();
  void BroadcastQuit();
  // Calls fn on every active and enabled component (for physics and other dispatchers).
  template <class Fn>
  void ForEachActive(Fn&& fn);

 private:
  friend class GameObject;
  friend class Component;

  void Register(Component* component);
  void OnHierarchyActivation(GameObject* object);
  void ActivateComponent(Component* c);
  void DeactivateComponent(Component* c);
  void MarkDestroyed(GameObject* object);
  void DestroyNow(GameObject* object);
  void DestroyComponentNow(Component* component);
  void NotifyDestroyed(Component* component);
  void Release(Component* component);
  void Compact();
  bool Busy() const;
  void LoadNow(const std::function<void(Scene&)>& build);
  void RunPendingLoad();
  void Propagate(GameObject* object, bool parentActive);
  void RemoveFromHierarchy(GameObject* object);
  GameObject* CloneRecursive(const GameObject& source, GameObject* parent, CloneMap& map,
                             std::vector<GameObject*>& made);
  template <class Fn>
  void RunPass(const std::vector<Component*>& list, Fn&& fn);

  template <class T>
  struct AttachKey {
    static inline const char key = 0;
  };
  struct Attachment {
    const char* key;
    void* service;
  };
  std::vector<Attachment> attached_;
  static inline Scene* current_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  std::vector<Component*> components_;  // creation order
  // The components whose type overrides Update / LateUpdate, in creation order; entries of the
  // freed are nulled until the compaction, as in components_.
  std::vector<Component*> updaters_;
  std::vector<Component*> lateUpdaters_;
  // One snapshot per nesting level, reused, so steady frames do not allocate.
  std::vector<std::vector<Component*>> snapshots_;
  int passDepth_ = 0;
  uint64_t layoutStamp_ = 1;
  std::function<void(Scene&)> pendingLoad_;  // a Load asked for during a pass runs at the flush
  std::vector<Component*> pendingStart_;
  std::vector<Component*> startBatch_;
  std::vector<Handle<GameObject>> destroyObjects_;
  std::vector<Handle<Component>> destroyComponents_;
  std::vector<Component*> freed_;  // freed during a flush, still listed until the compaction
  std::function<void()> onLoaded_;
  int buildDepth_ = 0;
  bool inFrame_ = false;
  bool loading_ = false;
  bool flushing_ = false;
  bool destroyingAll_ = false;
  std::vector<size_t> buildStarts_;       // component count at each open BeginBuild
  std::vector<GameObject*> propagating_;  // children being walked by Propagate, deepest last
};

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> found;
  auto collect = [&](T& t) {
    if (includeInactive || t.Enabled()) found.push_back(&t);
    return false;
  };
  for (GameObject* root : roots_)
    if (!root->IsDestroyed()) root->VisitInChildren<T>(includeInactive, collect);
  return found;
}

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
  T* found = nullptr;
  auto first = [&](T& t) {
    if (!includeInactive && !t.Enabled()) return false;
    found = &t;
    return true;
  };
  for (GameObject* root : roots_)
    if (!root->IsDestroyed() && root->VisitInChildren<T>(includeInactive, first)) break;
  return found;
}

template <class Fn>
void Scene::RunPass(const std::vector<Component*>& list, Fn&& fn) {
  if (int(snapshots_.size()) <= passDepth_) snapshots_.resize(passDepth_ + 1);
  auto& snapshot = snapshots_[passDepth_++];
  snapshot.assign(list.begin(), list.end());
  for (Component* c : snapshot) {
    // IsActiveAndEnabled, inline: every updating component is asked twice a frame.
    if (!c || c->destroyed_ || !c->started_ || !c->enabled_ || !c->object_ ||
        !c->object_->activeInHierarchy_)
      continue;
    fn(*c);
  }
  --passDepth_;
}

template <class Fn>
void Scene::ForEachActive(Fn&& fn) {
  if (int(snapshots_.size()) <= passDepth_) snapshots_.resize(passDepth_ + 1);
  auto& snapshot = snapshots_[passDepth_++];
  snapshot.assign(components_.begin(), components_.end());
  for (Component* c : snapshot)
    if (c && !c->destroyed_ && c->IsActiveAndEnabled()) fn(*c);
  --passDepth_;
}

}  // namespace engine
