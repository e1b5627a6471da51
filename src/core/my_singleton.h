#pragma once
// The base of every component that others reach without a reference: T::Instance() finds the one
// live component of class T in the scene, or makes one on a new object kept across scene loads.
//
// Instance() answers none once any component of class T has been destroyed (normally while the app
// quits), and never makes another. Callers do not test for that: the result is a SingletonRef,
// which reads as false and as nullptr when it is none, but whose -> then leads to an inert
// stand-in, a default T on an inactive object outside every scene whose notifications never run.
// A call through none therefore acts on the stand-in alone and touches nothing real; components
// built on this class keep their operations safe on default fields for that reason.

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/base/assert.h"
#include "engine/base/log.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace singleton_detail {
std::string TypeName(const std::type_info& type);
// The scene that holds the stand-ins; never current, never updated.
engine::Scene& StandInScene();
// Each class of singleton adds its reset here when its first component is made.
void RegisterReset(void (*reset)());
}  // namespace singleton_detail

// Tests and benchmarks only: forgets the stored instance and the quitting mark of every class of
// scene singleton made so far, as a new run of the game would start. The one list of them: a new
// singleton class joins it by itself.
void ResetAllSingletons();

template <class T>
class SingletonRef {
 public:
  SingletonRef() = default;
  explicit SingletonRef(T* target) : target_(target) {}
  T* operator->() const { return target_ ? target_ : &StandIn(); }
  T& operator*() const { return *operator->(); }
  T* Get() const { return target_; }
  explicit operator bool() const { return target_ != nullptr; }
  bool operator==(std::nullptr_t) const { return target_ == nullptr; }
  bool operator==(const T* other) const { return target_ == other; }

  static T& StandIn() {
    static T* standIn = [] {
      engine::GameObject* o = singleton_detail::StandInScene().CreateObject("(stand-in)");
      o->SetActive(false);
      return o->AddComponent<T>();
    }();
    return *standIn;
  }

 private:
  T* target_ = nullptr;
};

template <class T>
class MySingleton : public engine::Component {
 public:
  MySingleton() {
    [[maybe_unused]] static const bool registered =
        (singleton_detail::RegisterReset(&MySingleton::ResetForTesting), true);
  }

  static SingletonRef<T> Instance() {
    if (applicationIsQuitting) {
      engine::Log::Warning("[Singleton] Instance '" + TypeName() +
                           "' already destroyed on application quit. Won't create again - "
                           "returning null.");
      return SingletonRef<T>();
    }
    std::lock_guard lock(Lock());
    if (_instance == nullptr) {
      engine::Scene* scene = engine::Scene::Current();
      ENGINE_ASSERT(scene != nullptr, "Instance() needs a running scene: create the App first.");
      _instance = scene->FindObjectOfType<T>();
      if (scene->FindObjectsOfType<T>().size() > 1) {
        engine::Log::Error(
            "[Singleton] Something went really wrong  - there should never be more than 1 "
            "singleton! Reopening the scene might fix it.");
        return SingletonRef<T>(_instance);
      }
      if (_instance == nullptr) {
        engine::GameObject* object = scene->CreateObject("");
        _instance = object->AddComponent<T>();
        object->SetName("(singleton) " + TypeName());
        scene->KeepAcrossSceneLoads(object);
        engine::Log::Info("[Singleton] An instance of " + TypeName() +
                          " is needed in the scene, so '" + object->ToString() +
                          "' was created with " + engine::Scene::kKeepAcrossSceneLoadsName + ".");
      }
    }
    return SingletonRef<T>(_instance);
  }

  void OnDestroy() final { applicationIsQuitting = true; }

  // Tests only: forget the stored instance and the quitting mark, as a new run would.
  static void ResetForTesting() {
    _instance = nullptr;
    applicationIsQuitting = false;
  }

 private:
  static std::string TypeName() { return singleton_detail::TypeName(typeid(T)); }
  static std::recursive_mutex& Lock() {
    static std::recursive_mutex lock;
    return lock;
  }
  static inline T* _instance = nullptr;
  static inline bool applicationIsQuitting = false;
};
