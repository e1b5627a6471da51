#pragma once
// The Android class bridge's stand-in: the game builds Java objects by class name and calls their
// methods by name, as it would on a phone. The classes the game uses are modelled (the intent,
// the URI parser, the player's current activity); anything else fails as a missing class or
// method would, with an error in the log and no result. An activity started with a send intent
// lands in the share sheet.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine::sdk {

class JavaObject;
using JavaObjectRef = std::shared_ptr<JavaObject>;
using JavaValue = std::variant<std::monostate, bool, int64_t, std::string, JavaObjectRef>;

// The class whose static "currentActivity" is the app's running activity.
inline constexpr const char* kPlayerClass = "engine.player.PlayerActivity";

class JavaObject {
 public:
  // new className(): none, with a logged error, for a class the bridge does not know.
  static JavaObjectRef New(const std::string& className);
  const std::string& ClassName() const { return className_; }
  JavaValue Call(const std::string& method, const std::vector<JavaValue>& args = {});

  // What the modelled classes hold: an intent's action, type and extras; a URI's text.
  std::string action, type, uri;
  std::map<std::string, JavaValue> extras;

 private:
  friend class JavaClass;
  explicit JavaObject(std::string className) : className_(std::move(className)) {}
  std::string className_;
};

class JavaClass {
 public:
  explicit JavaClass(std::string name) : name_(std::move(name)) {}
  JavaValue GetStatic(const std::string& field) const;
  JavaValue CallStatic(const std::string& method, const std::vector<JavaValue>& args = {}) const;

 private:
  std::string name_;
};

}  // namespace engine::sdk
