#include "tests/e2e/bankshot_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace e2e {
namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "bankshot-e2e-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

nlohmann::ordered_json LoadScript(const std::string& name) {
  const std::string path = std::string(BANKSHOT_E2E_SCRIPTS) + "/" + name;
  std::ifstream in(path);
  if (!in) throw std::runtime_error("no script " + path);
  return nlohmann::ordered_json::parse(in);
}

namespace {
// The test's environment with the changes made: "NAME=value" sets, a bare "NAME" removes.
std::vector<std::string> ChangedEnvironment(const std::vector<std::string>& changes) {
  std::vector<std::string> result;
  const auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    bool changed = false;
    for (const std::string& c : changes) changed = changed || nameOf(c) == nameOf(entry);
    if (!changed) result.push_back(entry);
  }
  for (const std::string& c : changes)
    if (c.find('=') != std::string::npos) result.push_back(c);
  return result;
}
}  // namespace

RunResult RunBinary(const std::vector<std::string>& args, const std::string& workFolder,
                    const std::vector<std::string>& environment) {
  std::vector<std::string> all = {BANKSHOT_BINARY};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);

  const std::string errorsPath = workFolder + "/stderr.txt";
  const std::string outputPath = workFolder + "/stdout.txt";
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addchdir_np(&files, workFolder.c_str());
  posix_spawn_file_actions_addopen(&files, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&files, 2, errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  RunResult result;
  pid_t pid = 0;
  std::vector<std::string> variables = ChangedEnvironment(environment);
  std::vector<char*> envp;
  for (std::string& v : variables) envp.push_back(v.data());
  envp.push_back(nullptr);
  const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&files);
  if (spawned != 0) {
    result.errors = "could not start " + all[0];
    return result;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.errors = ReadFile(errorsPath);
  result.output = ReadFile(outputPath);
  return result;
}

RunResult RunScript(const nlohmann::ordered_json& steps, const std::string& dataDir, unsigned seed,
                    const std::vector<std::string>& extra, bool draw) {
  TempFolder work;
  const std::string script = work.File("script.json");
  std::ofstream(script) << steps.dump(1);
  const std::string dump = work.File("dump.json");
  std::vector<std::string> args = {"--headless",   "--no-render", "--seed",   std::to_string(seed),
                                   "--data-dir",   dataDir,       "--script", script,
                                   "--dump-state", dump};
  if (draw) args.erase(args.begin() + 1);
  args.insert(args.end(), extra.begin(), extra.end());
  RunResult result = RunBinary(args, work.Path());
  for (const auto& entry : std::filesystem::directory_iterator(work.Path())) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".json" || name == "script.json") continue;
    nlohmann::ordered_json parsed =
        nlohmann::ordered_json::parse(ReadFile(entry.path().string()), nullptr, false);
    if (name == "dump.json")
      result.dump = std::move(parsed);
    else
      result.dumps[name] = std::move(parsed);
  }
  return result;
}

const nlohmann::ordered_json& RunResult::Dump(const std::string& name) const {
  static const nlohmann::ordered_json none;
  const auto found = dumps.find(name);
  if (found != dumps.end()) return found->second;
  ADD_FAILURE() << "the script wrote no dump " << name << "; stderr:\n" << errors;
  return none;
}

}  // namespace e2e
