/*
 * Takes the strings and material by value and moves them into the option, sparing a second copy.
 */
#include "src/ui/my_custom_option.h"

MyCustomOption::MyCustomOption(std::string name, MyUnlockType unlockType, int cost,
                               std::shared_ptr<engine::Material> material, std::string saveID)
    : UnlockType(unlockType),
      Cost(cost),
      SaveID(std::move(saveID)),
      Material(std::move(material)),
      name_(std::move(name)) {}
