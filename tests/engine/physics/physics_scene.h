#pragma once
// A small physics scene on the real frame loop: boxes, balls, triggers, and a spy that records
// what each object is told.

#include <vector>

#include "engine/physics/cloth.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/app.h"

namespace physics_test {
using namespace engine;

constexpr float kStep = FrameClock::kFixedStep;

struct Spy : Component {
  std::vector<Contact> contacts;
  std::vector<Collider*> entered;
  void OnContactBegin(const Contact& c) override { contacts.push_back(c); }
  void OnTriggerEnter(Collider& other) override { entered.push_back(&other); }
};

struct PhysicsScene {
  App app;
  PhysicsWorld physics{app};

  explicit PhysicsScene(Vec3 gravity = {0, -49, 0}) {
    physics.SetGravity(gravity);
    app.LoadScene([](Scene&) {});
  }
  Scene& scene() { return app.GetScene(); }

  void Run(int steps) {
    for (int i = 0; i < steps; ++i) app.Step(kStep);
  }

  BoxCollider* Box(Vec3 position, Vec3 size, PhysicsMaterial material = {},
                   Quat rotation = Quat(1, 0, 0, 0), GameObject* parent = nullptr) {
    GameObject* o = scene().CreateObject("box", parent);
    o->GetTransform().SetLocalPosition(position);
    o->GetTransform().SetLocalRotation(rotation);
    auto* c = o->AddComponent<BoxCollider>();
    c->SetSize(size);
    c->SetMaterial(material);
    return c;
  }

  // A bar as the line drawer fits it: a unit box scaled (thickness, depth, length), its length
  // along local z, lying in the plane z = 0 at the given angle from the x axis.
  BoxCollider* Bar(Vec3 centre, float angleDegrees, float thickness, float length,
                   PhysicsMaterial material = {}) {
    GameObject* o = scene().CreateObject("bar");
    const float a = glm::radians(angleDegrees);
    const Vec3 along(std::cos(a), std::sin(a), 0);
    o->GetTransform().SetLocalPosition(centre);
    o->GetTransform().SetLocalRotation(glm::quatLookAtLH(along, Vec3(0, 0, 1)));
    o->GetTransform().SetLocalScale(Vec3(thickness, 0.5f, length));
    auto* c = o->AddComponent<BoxCollider>();
    c->SetMaterial(material);
    return c;
  }

  Rigidbody* Ball(Vec3 position, float radius, PhysicsMaterial material = {}, float mass = 1) {
    GameObject* o = scene().CreateObject("ball");
    o->GetTransform().SetLocalPosition(position);
    auto* c = o->AddComponent<SphereCollider>();
    c->SetRadius(radius);
    c->SetMaterial(material);
    auto* r = o->AddComponent<Rigidbody>();
    r->SetMass(mass);
    r->SetAngularDrag(0);
    r->SetConstraints(kFreezePositionZ);
    return r;
  }

  static Vec3 PositionOf(Component* c) { return c->GetTransform().Position(); }
};

inline PhysicsMaterial Bouncy(float bounciness, float friction = 0,
                              PhysicsCombine mode = PhysicsCombine::Maximum) {
  PhysicsMaterial m;
  m.bounciness = bounciness;
  m.friction = friction;
  m.bounceCombine = mode;
  m.frictionCombine = PhysicsCombine::Minimum;
  return m;
}

}  // namespace physics_test
