// The events of a step come in an order fixed by when the colliders were made, not by where they
// sit in memory: the same after an unrelated object was made and destroyed first.
//
// A binary of its own because of the sanitizer: AddressSanitizer holds freed memory back for a
// while, so new objects would always sit at rising addresses and an order by address would pass
// unnoticed. With the hold-back off here, freed memory is reused at once, as in a plain build.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/engine/physics/physics_scene.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() {
  return "quarantine_size_mb=0";
}
#endif

namespace physics_test {
namespace {

// Which triggers a ball entered in one step, in delivery order.
struct Order : Component {
  std::vector<std::string>* names = nullptr;
  void OnTriggerEnter(Collider& other) override { names->push_back(other.Object()->Name()); }
};

std::vector<std::string> EntryOrder(bool churnFirst) {
  PhysicsScene s({0, 0, 0});
  std::vector<std::unique_ptr<char[]>> padding;
  if (churnFirst) {
    // An unrelated object made and destroyed first, and the heap stirred, so the colliders
    // below live at other addresses than in the plain run.
    GameObject* junk = s.scene().CreateObject("junk");
    junk->AddComponent<BoxCollider>();
    s.Run(1);
    s.scene().Destroy(junk);
    s.Run(1);
    for (int i = 0; i < 64; ++i) padding.emplace_back(new char[size_t(48 + i * 16)]);
  }
  std::vector<std::string> names;
  Rigidbody* ball = s.Ball({0, 0, 0}, 0.5f);
  ball->Object()->AddComponent<Order>()->names = &names;
  for (int i = 0; i < 6; ++i) {
    BoxCollider* gate = s.Box({0, 0, 0}, {1 + 0.1f * float(i), 1, 1});
    gate->SetTrigger(true);
    gate->Object()->SetName("gate " + std::to_string(i));
    if (churnFirst && i % 2 == 0) padding.emplace_back(new char[size_t(200 + i * 40)]);
  }
  s.Run(3);
  return names;
}

TEST(PhysicsWorlds, EventsOfAStepComeInCreationOrderWhateverWasMadeBefore) {
  const std::vector<std::string> plain = EntryOrder(false);
  ASSERT_EQ(plain.size(), 6u);
  EXPECT_EQ(plain,
            (std::vector<std::string>{"gate 0", "gate 1", "gate 2", "gate 3", "gate 4", "gate 5"}));
  EXPECT_EQ(EntryOrder(true), plain);
}

}  // namespace
}  // namespace physics_test
