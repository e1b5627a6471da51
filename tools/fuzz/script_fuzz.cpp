// The automation interface's script reader on arbitrary text. Besides crashes and sanitizer
// reports it checks the reader's promise: a script, or a sentence saying what is wrong, never
// neither and never both; and every step it accepts can be named in a message.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/base/log.h"
#include "src/automation/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const automation::ScriptReading reading = automation::ParseScript(text);
  if (reading.script.has_value() == !reading.error.empty()) {
    std::fprintf(stderr, "the reader returned %s\n",
                 reading.script ? "a script and an error" : "neither a script nor an error");
    std::abort();
  }
  if (reading.script)
    for (size_t i = 0; i < reading.script->steps.size(); ++i)
      if (automation::DescribeStep(i, reading.script->steps[i]).empty()) std::abort();
  engine::Log::Clear();
  return 0;
}
