#pragma once
// One ball option of the catalogue: a name (which is also its save ID and, line-broken, its
// caption), how it is obtained, a price in gems and the look of a plain ball of it. Options are
// assets: made once, shared read-only, and told apart by identity.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/material.h"

class MyCustomOption {
 public:
  enum class MyUnlockType { AlwaysUnlocked = 0, Coins = 1, Gems = 2, RewardedVideo = 3 };

  MyCustomOption(std::string name, MyUnlockType unlockType, int cost,
                 std::shared_ptr<engine::Material> material, std::string saveID = "");

  MyUnlockType UnlockType = MyUnlockType::AlwaysUnlocked;

  int MyCost() const { return Cost; }
  const std::string& MyName() const { return name_; }
  // Always the name: a record lists options by name, whatever SaveID holds.
  const std::string& MySaveID() const { return name_; }
  const std::shared_ptr<engine::Material>& MyMaterial() const { return Material; }

 private:
  int Cost = 0;
  // Kept as authored; the record never uses it (see MySaveID).
  std::string SaveID;
  std::shared_ptr<engine::Material> Material;
  std::string name_;
};

// The catalogue: its order is the order of the chooser's pages.
struct MyCustomOptionsList {
  std::vector<std::shared_ptr<const MyCustomOption>> Options;
};
