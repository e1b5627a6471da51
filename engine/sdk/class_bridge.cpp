/*
 * Answers Java calls made by name by comparing the class, method and field names as strings. An
 * intent comes from JavaObject::New and is filled through Call, with keys from
 * JavaClass::GetStatic and a URI object from CallStatic. Passing it to the activity's
 * startActivity leads to StartSend, which turns it into a ShareRequest for the current ShareSheet.
 * A name or argument that matches nothing ends in Fail, which logs it and returns an empty value.
 */
#include "engine/sdk/class_bridge.h"

#include "engine/base/log.h"
#include "engine/sdk/share_sheet.h"

namespace engine::sdk {

namespace {
constexpr const char* kIntent = "android.content.Intent";
constexpr const char* kUri = "android.net.Uri";
constexpr const char* kActivity = "android.app.Activity";

JavaValue Fail(const std::string& what) {
  Log::Error("JAVA EXCEPTION: " + what);
  return {};
}

// Null when the index is past the end and also when the argument holds another type, so one test
// covers both. An int64_t given to setType fails that test and ends as NoSuchMethodError.
template <class T>
const T* Arg(const std::vector<JavaValue>& args, size_t i) {
  return i < args.size() ? std::get_if<T>(&args[i]) : nullptr;
}

// The platform's share: the intent's text and subject, and the file behind its stream URI.
void StartSend(const JavaObject& intent) {
  ShareRequest r;
  r.type = intent.type;
  // A missing key, or a value that is not a string, gives an empty string, and the share goes on
  // without it.
  auto text = [&](const char* key) {
    auto it = intent.extras.find(key);
    const std::string* s =
        it == intent.extras.end() ? nullptr : std::get_if<std::string>(&it->second);
    return s ? *s : std::string();
  };
  r.text = text("android.intent.extra.TEXT");
  r.subject = text("android.intent.extra.SUBJECT");
  auto stream = intent.extras.find("android.intent.extra.STREAM");
  if (stream != intent.extras.end())
    if (auto* uri = std::get_if<JavaObjectRef>(&stream->second); uri && *uri)
      r.streamUri = (*uri)->uri;
  if (ShareSheet* sheet = ShareSheet::TryCurrent())
    sheet->Present(r);
  else
    Fail("ActivityNotFoundException: no activity handles " + intent.action);
}
}  // namespace

JavaObjectRef JavaObject::New(const std::string& className) {
  if (className != kIntent) {
    Fail("ClassNotFoundException: " + className);
    return nullptr;
  }
  return JavaObjectRef(new JavaObject(className));
}

JavaValue JavaObject::Call(const std::string& method, const std::vector<JavaValue>& args) {
  if (className_ == kIntent) {
    if (method == "setAction" && Arg<std::string>(args, 0)) {
      action = *Arg<std::string>(args, 0);
      return {};
    }
    if (method == "setType" && Arg<std::string>(args, 0)) {
      type = *Arg<std::string>(args, 0);
      return {};
    }
    if (method == "putExtra" && Arg<std::string>(args, 0) && args.size() == 2) {
      extras[*Arg<std::string>(args, 0)] = args[1];
      return {};
    }
  }
  if (className_ == kActivity && method == "startActivity") {
    const JavaObjectRef* intent = Arg<JavaObjectRef>(args, 0);
    // The order matters: the argument's type, then a null reference, and only then the class name,
    // which reads through the reference.
    if (!intent || !*intent || (*intent)->className_ != kIntent)
      return Fail("IllegalArgumentException: startActivity needs an intent");
    if ((*intent)->action != "android.intent.action.SEND")
      return Fail("ActivityNotFoundException: no activity handles " + (*intent)->action);
    StartSend(**intent);
    return {};
  }
  return Fail("NoSuchMethodError: " + className_ + "." + method);
}

JavaValue JavaClass::GetStatic(const std::string& field) const {
  if (name_ == kIntent) {
    if (field == "ACTION_SEND") return std::string("android.intent.action.SEND");
    if (field == "EXTRA_STREAM") return std::string("android.intent.extra.STREAM");
    if (field == "EXTRA_TEXT") return std::string("android.intent.extra.TEXT");
    if (field == "EXTRA_SUBJECT") return std::string("android.intent.extra.SUBJECT");
  }
  if (name_ == kPlayerClass && field == "currentActivity") {
    // Each read makes a new object. That is enough because startActivity looks only at the class
    // name and keeps nothing in the activity.
    return JavaObjectRef(new JavaObject(kActivity));
  }
  return Fail("NoSuchFieldError: " + name_ + "." + field);
}

JavaValue JavaClass::CallStatic(const std::string& method,
                                const std::vector<JavaValue>& args) const {
  if (name_ == kUri && method == "parse" && Arg<std::string>(args, 0)) {
    JavaObjectRef uri(new JavaObject(kUri));
    uri->uri = *Arg<std::string>(args, 0);
    return uri;
  }
  return Fail("NoSuchMethodError: " + name_ + "." + method);
}

}  // namespace engine::sdk
