#pragma once
// The game's command line read from a list of arguments, as main gets them after the program name.

#include <string>
#include <vector>

#include "src/app/command_line.h"

namespace test_support {

inline app::ParsedCommandLine ParseArgs(std::vector<std::string> args) {
  args.insert(args.begin(), "bankshot");
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  return app::ParseCommandLine(int(argv.size()), argv.data());
}

}  // namespace test_support
