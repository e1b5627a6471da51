/*
 * Starts the game binary as a child process and gathers its exit status and the files it leaves.
 * RunScript writes the steps to a file, builds the arguments and passes them to RunBinary, which
 * forks, sends both output streams to files in the work folder, waits up to a deadline and reads
 * them back. RunScript then parses the JSON files in that folder into the RunResult, where Dump
 * finds them by name.
 */
#include "tests/e2e/bankshot_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace e2e {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

nlohmann::ordered_json Join(nlohmann::ordered_json a, const nlohmann::ordered_json& b) {
  for (const nlohmann::ordered_json& step : b) a.push_back(step);
  return a;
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
  // With no '=' find gives npos and substr keeps the whole entry, so a bare "NAME" compares equal
  // to the name in "NAME=value".
  const auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    bool changed = false;
    // Setting and removing both drop the inherited entry here; the loop below adds back only those
    // with a value, so no name is left with its old value beside the new one.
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
  ProcessOptions process;
  process.environment = environment;
  return RunBinary(args, workFolder, process);
}

RunResult RunBinary(const std::vector<std::string>& args, const std::string& workFolder,
                    const ProcessOptions& process) {
  std::vector<std::string> all = {BANKSHOT_BINARY};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers reach into the strings of all, so it must not change between here and execve.
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  // Everything the child needs is made before the fork: after it, only plain system calls.
  std::vector<std::string> variables = ChangedEnvironment(process.environment);
  std::vector<char*> envp;
  for (std::string& v : variables) envp.push_back(v.data());
  envp.push_back(nullptr);

  const std::string errorsPath = workFolder + "/stderr.txt";
  const std::string outputPath = workFolder + "/stdout.txt";
  RunResult result;
  const pid_t pid = fork();
  // exitCode keeps its -1 here, a value no child that ran can give.
  if (pid < 0) {
    result.errors = "could not start " + all[0];
    return result;
  }
  if (pid == 0) {
    // Opened before chdir, so a relative workFolder still resolves from the test's own directory.
    // O_CLOEXEC closes these descriptors at execve, while the dup2 copies on 1 and 2 stay open.
    const int out = ::open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int err = ::open(errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0 ||
        ::chdir(workFolder.c_str()) != 0)
      _exit(127);
    if (process.fileSizeLimit > 0) {
      // A writer past the limit gets an error, as on a full disk, not the signal that kills.
      ::signal(SIGXFSZ, SIG_IGN);
      // The limit also covers stdout.txt and stderr.txt, since the child's streams now write to
      // those files.
      const rlimit limit{rlim_t(process.fileSizeLimit), rlim_t(process.fileSizeLimit)};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ::execve(argv[0], argv.data(), envp.data());
    // Reached only when execve fails; _exit ends the child without running the exit handlers or
    // flushing the buffers it copied from the test.
    _exit(127);
  }
  int status = 0;
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(process.killAfterSeconds);
  // WNOHANG makes waitpid return 0 while the child still runs, which leaves room to check the
  // deadline between short sleeps.
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // A child ended by signal 11 reads as 139, in the manner of a shell.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.errors = ReadFile(errorsPath);
  result.output = ReadFile(outputPath);
  return result;
}

RunResult RunScript(const nlohmann::ordered_json& steps, const std::string& dataDir, unsigned seed,
                    const std::vector<std::string>& extra, bool draw,
                    const ProcessOptions& process) {
  TempFolder work;
  const std::string script = work.File("script.json");
  // The temporary stream closes at the end of this statement, so the script is complete on disk
  // before the binary starts.
  std::ofstream(script) << steps.dump(1);
  const std::string dump = work.File("dump.json");
  std::vector<std::string> args = {"--headless",   "--no-render", "--seed",   std::to_string(seed),
                                   "--data-dir",   dataDir,       "--script", script,
                                   "--dump-state", dump};
  // Index 1 is --no-render, so it must stay second in the list above.
  if (draw) args.erase(args.begin() + 1);
  args.insert(args.end(), extra.begin(), extra.end());
  RunResult result = RunBinary(args, work.Path(), process);
  for (const auto& entry : std::filesystem::directory_iterator(work.Path())) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".json" || name == "script.json") continue;
    // With exceptions off, a broken dump becomes a discarded value, for which is_object() is
    // false, and the test can still report the run's errors.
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
  // Static, so the reference returned after a failed lookup outlives the call.
  static const nlohmann::ordered_json none;
  const auto found = dumps.find(name);
  if (found != dumps.end()) return found->second;
  ADD_FAILURE() << "the script wrote no dump " << name << "; stderr:\n" << errors;
  return none;
}

}  // namespace e2e
