/*
 * Owns the objects and decides when components hear about their lives. Register lists a new
 * component and, outside a build, wakes it if its object is active; a build holds that back until
 * EndBuild. Destroy only marks and queues: FlushDestroyed later delivers the last notifications,
 * nulls the list entries and frees the memory, and Compact closes the gaps. A load asked for while
 * the scene is busy waits in pendingLoad_ until EndFrame, or a flush outside the frame, finds the
 * scene idle.
 */
#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/scene/clone_map.h"

namespace engine {

Scene::Scene() = default;

Scene::~Scene() {
  if (current_ == this) current_ = nullptr;
  ENGINE_ASSERT(
      attached_.empty(),
      "A scene was destroyed before its services (its physics world); destroy them first.");
  // Tear down without notifications: the app has already delivered quitting, and a destructor
  // must not call back into half-destroyed siblings.
  roots_.clear();
  components_.clear();
  updaters_.clear();
  lateUpdaters_.clear();
  objects_.clear();
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
  auto owned = std::make_unique<GameObject>(this, std::move(name));
  GameObject* object = owned.get();
  objects_.push_back(std::move(owned));
  NoteLayoutChange();
  object->parent_ = parent;
  if (parent) {
    ENGINE_ASSERT(&parent->GetScene() == this, "A parent must belong to the same scene.");
    parent->children_.push_back(object);
    object->activeInHierarchy_ = parent->activeInHierarchy_;
  } else {
    roots_.push_back(object);
  }
  return object;
}

// Stores the component's place in each list it joins, so Release can null those entries without a
// search.
void Scene::Register(Component* component) {
  NoteLayoutChange();
  component->registryIndex_ = components_.size();
  components_.push_back(component);
  if (component->updates_) {
    component->updateIndex_ = updaters_.size();
    updaters_.push_back(component);
  }
  if (component->lateUpdates_) {
    component->lateUpdateIndex_ = lateUpdaters_.size();
    lateUpdaters_.push_back(component);
  }
  if (buildDepth_ == 0 && component->object_->activeInHierarchy_) ActivateComponent(component);
}

// OnCreate runs even for a disabled component, once its object is active; only OnEnable and the
// place in the start queue need the enabled flag.
void Scene::ActivateComponent(Component* c) {
  if (!c->created_) {
    c->created_ = true;
    c->OnCreate();
  }
  // OnCreate may have switched things off again.
  if (c->enabled_ && !c->wasActive_ && !c->destroyed_ && c->object_->activeInHierarchy_) {
    // Set before the call, so a component that disables itself in OnEnable still gets its
    // OnDisable.
    c->wasActive_ = true;
    c->OnEnable();
    if (!c->started_ && !c->queuedForStart_) {
      c->queuedForStart_ = true;
      pendingStart_.push_back(c);
    }
  }
}

void Scene::DeactivateComponent(Component* c) {
  if (!c->wasActive_) return;
  c->wasActive_ = false;
  c->OnDisable();
}

void Scene::OnHierarchyActivation(GameObject* object) {
  NoteLayoutChange();
  Propagate(object, object->parent_ ? object->parent_->activeInHierarchy_ : true);
}

void Scene::Propagate(GameObject* object, bool parentActive) {
  const bool now = object->activeSelf_ && parentActive && !object->destroyed_;
  const bool changed = now != object->activeInHierarchy_;
  object->activeInHierarchy_ = now;
  if (changed && buildDepth_ == 0) {
    // By index: a notification may add components to this object.
    for (size_t i = 0; i < object->components_.size(); ++i) {
      Component* c = object->components_[i].get();
      if (c->destroyed_) continue;
      // A notification may have switched the object off again; the components not yet reached then
      // stay asleep.
      if (now && object->activeInHierarchy_)
        ActivateComponent(c);
      else if (!now)
        DeactivateComponent(c);
    }
  }
  // A copy of the children, as a notification may reparent them, kept on one shared stack whose
  // storage outlives the walk, so turning objects on and off in play does not allocate.
  const size_t from = propagating_.size();
  propagating_.insert(propagating_.end(), object->children_.begin(), object->children_.end());
  const size_t to = propagating_.size();
  for (size_t i = from; i < to; ++i) {
    GameObject* child = propagating_[i];
    // A child moved elsewhere meanwhile is skipped, as SetParent has already worked out its state.
    // The object's present flag is passed, not now, which a notification may have outdated.
    if (child->parent_ == object) Propagate(child, object->activeInHierarchy_);
  }
  propagating_.resize(from);
}

void Scene::BeginBuild() {
  // With 10 components listed, a build that adds 3 later wakes entries 10 to 12.
  buildStarts_.push_back(components_.size());
  ++buildDepth_;
}

void Scene::EndBuild() {
  ENGINE_ASSERT(buildDepth_ > 0, "EndBuild was called without BeginBuild.");
  const size_t start = buildStarts_.back();
  buildStarts_.pop_back();
  // An inner build wakes nothing: the outermost one started no higher in the list and covers its
  // components.
  if (--buildDepth_ > 0) return;
  // Only what this build made, in creation order. A build started from one of these
  // notifications (a clone made in OnCreate) wakes its own objects and leaves the rest of this
  // list to this loop, so creation order holds.
  const size_t count = components_.size();
  for (size_t i = start; i < count && i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c && !c->destroyed_ && c->object_->activeInHierarchy_) ActivateComponent(c);
  }
}

GameObject* Scene::Clone(const GameObject& source, GameObject* parent) {
  ENGINE_ASSERT(!source.destroyed_, "Clone was given an object that is being destroyed.");
  CloneMap map;
  std::vector<GameObject*> made;
  BeginBuild();  // no notifications until every reference points at the copies
  GameObject* root = CloneRecursive(source, parent, map, made);
  // Runs only when the whole copy exists, since a reference may lead to an object copied later
  // than its holder.
  for (GameObject* object : made)
    for (auto& c : object->components_) c->RemapReferences(map);
  EndBuild();
  return root;
}

GameObject* Scene::CloneRecursive(const GameObject& source, GameObject* parent, CloneMap& map,
                                  std::vector<GameObject*>& made) {
  GameObject* copy = CreateObject(source.name_, parent);
  made.push_back(copy);
  map.Add(&source, copy);
  copy->activeSelf_ = source.activeSelf_;
  copy->activeInHierarchy_ = source.activeSelf_ && (!parent || parent->activeInHierarchy_);
  copy->layer_ = source.layer_;
  copy->transform_.SetLocalPosition(source.transform_.LocalPosition());
  copy->transform_.SetLocalRotation(source.transform_.LocalRotation());
  copy->transform_.SetLocalScale(source.transform_.LocalScale());
  for (size_t i = 0; i < source.components_.size(); ++i) {
    const Component* original = source.components_[i].get();
    if (original->destroyed_) continue;
    std::unique_ptr<Component> c = source.cloners_[i](*original);
    map.Add(original, c.get());
    // The type key goes along so exact-type lookups also find the copy; the cloner lets the copy
    // be cloned in turn.
    copy->Attach(std::move(c), source.cloners_[i], original->typeKey_);
  }
  for (GameObject* child : source.children_)
    if (!child->destroyed_) CloneRecursive(*child, copy, map, made);
  return copy;
}

// Marks the whole subtree at once, so lookups pass it over, while the objects live on until the
// flush. A second call finds the mark and does nothing.
void Scene::Destroy(GameObject* object) {
  if (!object || object->destroyed_) return;
  NoteLayoutChange();
  MarkDestroyed(object);
  destroyObjects_.emplace_back(object);
}

void Scene::Destroy(Component* component) {
  if (!component || component->destroyed_) return;
  NoteLayoutChange();
  component->destroyed_ = true;
  destroyComponents_.emplace_back(component);
}

void Scene::MarkDestroyed(GameObject* object) {
  object->destroyed_ = true;
  for (auto& c : object->components_) c->destroyed_ = true;
  for (GameObject* child : object->children_) MarkDestroyed(child);
}

void Scene::KeepAcrossSceneLoads(GameObject* object) {
  GameObject* root = object;
  while (root->parent_) root = root->parent_;
  // LoadNow looks for the flag on roots only.
  root->keepAcrossLoads_ = true;
}

// A component whose object was never active gets neither call, as OnCreate never ran for it.
void Scene::NotifyDestroyed(Component* c) {
  DeactivateComponent(c);
  if (c->created_) c->OnDestroy();
}

void Scene::DestroyComponentNow(Component* component) {
  NotifyDestroyed(component);
  GameObject* owner = component->object_;
  for (size_t i = 0; i < owner->components_.size(); ++i) {
    if (owner->components_[i].get() != component) continue;
    // Must precede the erase, which frees the component whose indices it reads.
    Release(component);
    owner->components_.erase(owner->components_.begin() + long(i));
    owner->cloners_.erase(owner->cloners_.begin() + long(i));
    break;
  }
}

void Scene::DestroyNow(GameObject* object) {
  // A copy, as each child takes itself out of children_ on its way.
  const std::vector<GameObject*> children = object->children_;
  for (GameObject* child : children) DestroyNow(child);
  // All components are notified before the first is released, so OnDestroy can still reach its
  // siblings; the child objects are already gone.
  for (size_t i = 0; i < object->components_.size(); ++i)
    NotifyDestroyed(object->components_[i].get());
  RemoveFromHierarchy(object);
  for (auto& c : object->components_) Release(c.get());
  auto it = std::find_if(objects_.begin(), objects_.end(),
                         [object](const auto& o) { return o.get() == object; });
  if (it != objects_.end()) objects_.erase(it);
}

void Scene::RemoveFromHierarchy(GameObject* object) {
  NoteLayoutChange();
  auto& list = object->parent_ ? object->parent_->children_ : roots_;
  list.erase(std::remove(list.begin(), list.end(), object), list.end());
}

void Scene::Release(Component* c) {
  NoteLayoutChange();
  // Null the entry at once: a notification later in this flush may still run a pass.
  components_[c->registryIndex_] = nullptr;
  if (c->updates_) updaters_[c->updateIndex_] = nullptr;
  if (c->lateUpdates_) lateUpdaters_[c->lateUpdateIndex_] = nullptr;
  // Kept for Compact, which only compares the address: the component is freed soon after.
  freed_.push_back(c);
}

// Closes the gaps Release left and renumbers: A, null, C becomes A, C, and C's index goes from 2
// to 1. Stale indices would make a later Release null the wrong entry.
void Scene::Compact() {
  if (freed_.empty()) return;
  std::sort(freed_.begin(), freed_.end());
  auto gone = [this](Component* c) { return std::binary_search(freed_.begin(), freed_.end(), c); };
  components_.erase(std::remove(components_.begin(), components_.end(), nullptr),
                    components_.end());
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->registryIndex_ = i;
  std::erase(updaters_, nullptr);
  for (size_t i = 0; i < updaters_.size(); ++i) updaters_[i]->updateIndex_ = i;
  std::erase(lateUpdaters_, nullptr);
  for (size_t i = 0; i < lateUpdaters_.size(); ++i) lateUpdaters_[i]->lateUpdateIndex_ = i;
  pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), gone),
                      pendingStart_.end());
  freed_.clear();
}

void Scene::FlushDestroyed() {
  const bool outer = !flushing_;
  flushing_ = true;
  // A destruction's notifications may destroy more: keep going until nothing is queued.
  while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
    // Swapped out, so what notifications queue lands in the emptied lists for the next round and
    // not in those being walked.
    std::vector<Handle<Component>> components;
    std::vector<Handle<GameObject>> objects;
    components.swap(destroyComponents_);
    objects.swap(destroyObjects_);
    for (auto& h : components)
      if (Component* c = h.Get()) DestroyComponentNow(c);
    for (auto& h : objects)
      if (GameObject* o = h.Get()) DestroyNow(o);
  }
  Compact();
  if (!outer) return;
  flushing_ = false;
  if (!inFrame_) RunPendingLoad();
}

void Scene::EndFrame() {
  FlushDestroyed();
  // Cleared after the flush: otherwise the flush could run one load itself and the next line a
  // second.
  inFrame_ = false;
  RunPendingLoad();
}

bool Scene::Busy() const {
  return inFrame_ || passDepth_ > 0 || buildDepth_ > 0 || loading_ || flushing_ || destroyingAll_;
}

void Scene::RunPendingLoad() {
  // One load per call: a load asked for by the new objects' own notifications waits for the next
  // frame's end, so a scene that reloads itself cannot hang the app.
  if (!pendingLoad_ || Busy()) return;
  auto build = std::move(pendingLoad_);
  // A moved-from std::function is left in an unspecified state, and this field must read as empty
  // until LoadNow's notifications ask for another load.
  pendingLoad_ = nullptr;
  LoadNow(build);
}

void Scene::Load(const std::function<void(Scene&)>& build) {
  if (destroyingAll_) return;  // the app is ending: nothing more loads
  if (Busy()) {
    // The latest request replaces an earlier one. An empty build becomes one that does nothing, as
    // an empty pendingLoad_ means no request.
    pendingLoad_ = build ? build : [](Scene&) {};
    return;
  }
  pendingLoad_ = nullptr;
  LoadNow(build);
}

void Scene::LoadNow(const std::function<void(Scene&)>& build) {
  loading_ = true;
  // Handles in a separate list, as DestroyNow edits roots_ and a notification may remove other
  // roots.
  const std::vector<Handle<GameObject>> roots(roots_.begin(), roots_.end());
  for (const auto& h : roots) {
    GameObject* root = h.Get();
    if (!root || root->keepAcrossLoads_) continue;
    MarkDestroyed(root);
    DestroyNow(root);
  }
  // Before BeginBuild, which records the list's length: closing gaps later would shift the new
  // components below that start.
  Compact();
  BeginBuild();
  if (build) build(*this);
  EndBuild();
  // Still set during EndBuild, so a load asked for in OnCreate is queued instead of running inside
  // this one.
  loading_ = false;
  if (onLoaded_) onLoaded_();
}

void Scene::DestroyAll() {
  ENGINE_ASSERT(
      !inFrame_ && passDepth_ == 0,
      "The scene was torn down inside a frame; ask the app to quit (RequestQuit) instead.");
  FlushDestroyed();
  // From here Load ignores requests, so teardown notifications cannot bring a new scene in.
  destroyingAll_ = true;
  pendingLoad_ = nullptr;
  // Notifications may make new objects (a singleton first asked for while quitting): go round
  // until none is left. The bound stops two objects that keep re-creating each other.
  constexpr int kMaxRounds = 16;
  for (int round = 0; round < kMaxRounds && !roots_.empty(); ++round) {
    const std::vector<Handle<GameObject>> roots(roots_.begin(), roots_.end());
    for (const auto& h : roots) {
      if (GameObject* root = h.Get()) {
        MarkDestroyed(root);
        DestroyNow(root);
      }
    }
    FlushDestroyed();
  }
  ENGINE_ASSERT(roots_.empty(), "Objects kept making new objects while the scene was torn down.");
  destroyingAll_ = false;
}

GameObject* Scene::FindObject(std::string_view name) const {
  // Pushed in reverse so the first root is popped first: roots A, B are visited as A, A's
  // children, then B.
  std::vector<const GameObject*> stack(roots_.rbegin(), roots_.rend());
  while (!stack.empty()) {
    const GameObject* o = stack.back();
    stack.pop_back();
    // Skips the whole subtree, as its children are never pushed.
    if (o->destroyed_ || !o->activeInHierarchy_) continue;
    if (o->name_ == name) return const_cast<GameObject*>(o);
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
  }
  return nullptr;
}

void Scene::RunStarts() {
  while (!pendingStart_.empty()) {
    // What Start queues lands in the emptied list and runs in a later round of this same call.
    startBatch_.swap(pendingStart_);
    pendingStart_.clear();
    for (Component* c : startBatch_) {
      // Cleared even when Start is skipped, or ActivateComponent would not queue the component
      // again.
      c->queuedForStart_ = false;
      // An inactive one is queued again when it is next enabled.
      if (c->started_ || !c->IsActiveAndEnabled()) continue;
      c->started_ = true;
      c->Start();
    }
    startBatch_.clear();
  }
}

void Scene::RunUpdates() {
  RunPass(updaters_, [](Component& c) { c.Update(); });
}

void Scene::RunLateUpdates() {
  RunPass(lateUpdaters_, [](Component& c) { c.LateUpdate(); });
}

void Scene::BroadcastPause() {
  ForEachActive([](Component& c) { c.OnAppPause(); });
}

void Scene::BroadcastResume() {
  ForEachActive([](Component& c) { c.OnAppResume(); });
}

void Scene::BroadcastQuit() {
  ForEachActive([](Component& c) { c.OnAppQuit(); });
}

}  // namespace engine
