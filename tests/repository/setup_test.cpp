// What the README tells a new user to run is there once tools/setup.sh has run: each program a
// command in the README starts (other than our own scripts and the game) comes from a Debian
// package that the script installs.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "tests/repository/source_tree.h"

namespace {

using repository::ReadFile;

std::string Shell(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r")) {
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

// The program a command line starts: its first word after any VAR=value settings, when that
// word is a bare program name (our own scripts are paths, and flags, JSON and names are not).
std::string ProgramOf(const std::string& commandLine) {
  std::istringstream words(commandLine);
  std::string word;
  while (words >> word && word.find('=') != std::string::npos && word[0] != '-') {
  }
  static const std::regex program("[a-z][a-z0-9.+_-]*");
  return std::regex_match(word, program) ? word : std::string();
}

// Every program the README's commands start: the lines of its shell blocks and its inline code
// that reads as a command (a word and its arguments).
std::set<std::string> ProgramsTheReadmeRuns(const std::string& readme) {
  std::set<std::string> programs;
  static const std::regex block("```sh\n([^`]*)```");
  for (std::sregex_iterator m(readme.begin(), readme.end(), block), end; m != end; ++m) {
    std::istringstream lines((*m)[1].str());
    for (std::string line; std::getline(lines, line);) programs.insert(ProgramOf(line));
  }
  const std::string rest = std::regex_replace(readme, std::regex("```[^`]*```"), "");
  // Spans are taken in pairs from the left, as Markdown does; only those with a space are commands.
  static const std::regex span("`([^`]*)`");
  for (std::sregex_iterator m(rest.begin(), rest.end(), span), end; m != end; ++m)
    if ((*m)[1].str().find(' ') != std::string::npos) programs.insert(ProgramOf((*m)[1].str()));
  programs.erase("");
  programs.erase("bankshot");  // the game itself, built by the scripts
  return programs;
}

// The packages tools/setup.sh installs (its list, comments left out; --fuzz's extras too).
std::set<std::string> PackagesSetupInstalls() {
  std::set<std::string> packages;
  std::istringstream script(ReadFile(repository::SourcePath("tools/setup.sh")));
  static const std::regex list("packages\\+?=\\(");
  bool inList = false;
  for (std::string line; std::getline(script, line);) {
    std::string text = line.substr(0, line.find('#'));
    std::smatch opening;
    if (std::regex_search(text, opening, list)) {
      inList = true;
      text = opening.suffix();
    }
    if (!inList) continue;
    const bool closes = text.find(')') != std::string::npos;
    std::istringstream words(text.substr(0, text.find(')')));
    for (std::string word; words >> word;) packages.insert(word);
    if (closes) inList = false;
  }
  return packages;
}

// The Debian package that holds a program on the PATH, or empty.
std::string PackageOf(const std::string& program) {
  const std::string path = Shell("command -v " + program);
  if (path.empty()) return {};
  for (const std::string& candidate : {path, Shell("realpath " + path)}) {
    const std::string owner = Shell("dpkg -S " + candidate + " | head -n1");
    if (!owner.empty()) return owner.substr(0, owner.find(':'));
  }
  return {};
}

TEST(NewUser, EveryProgramTheReadmeRunsIsInstalledBySetup) {
  const std::string readme = ReadFile(repository::SourcePath("README.md"));
  ASSERT_FALSE(readme.empty()) << "no README.md";
  const std::set<std::string> programs = ProgramsTheReadmeRuns(readme);
  ASSERT_TRUE(programs.count("cmake")) << "the README's commands were not found";
  const std::set<std::string> installed = PackagesSetupInstalls();
  ASSERT_TRUE(installed.count("cmake")) << "tools/setup.sh's package list was not found";
  for (const std::string& program : programs) {
    const std::string package = PackageOf(program);
    EXPECT_TRUE(!package.empty() && installed.count(package))
        << "the README tells the reader to run " << program << ", which tools/setup.sh does not "
        << "install"
        << (package.empty() ? " (it is not on this machine)" : " (add " + package + ")");
  }
}

}  // namespace

// Every font file the interface opens comes from a package that tools/setup.sh installs, is the
// package's own file, and is preloaded into the browser build at the same path.
TEST(NewUser, EveryFontTheInterfaceOpensIsInstalledBySetupAndPreloadedForTheBrowser) {
  const std::string fonts = ReadFile(repository::SourcePath("engine/render/font_files.h"));
  const std::string web = ReadFile(repository::SourcePath("cmake/Web.cmake"));
  const std::set<std::string> installed = PackagesSetupInstalls();
  static const std::regex file("\\{\"(/[^\"]+)\",\\s*\"([a-z0-9.+-]+)\"\\}");
  int found = 0;
  for (std::sregex_iterator m(fonts.begin(), fonts.end(), file), end; m != end; ++m, ++found) {
    const std::string path = (*m)[1].str(), package = (*m)[2].str();
    EXPECT_TRUE(installed.count(package))
        << path << ": tools/setup.sh does not install " << package;
    EXPECT_NE(web.find(path), std::string::npos) << path << " is not preloaded in cmake/Web.cmake";
    const std::string owner = Shell("dpkg -S " + path + " | head -n1");
    if (!owner.empty()) {
      EXPECT_EQ(owner.substr(0, owner.find(':')), package) << path << " comes from another package";
    }
  }
  EXPECT_GE(found, 3) << "the font files were not found in engine/render/font_files.h";
}
