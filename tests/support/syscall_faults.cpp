/*
 * Runs a program in a child process, with its outputs captured in temporary files, and puts strace
 * in front of it to make system calls fail or to count them. UnderStrace builds the command line
 * that both UnderFault and CountSyscalls extend with their own options. UnderFault only returns an
 * argv, which the caller still has to run, while CountSyscalls runs its own through RunCaptured
 * and reads strace's summary afterwards.
 */
#include "support/syscall_faults.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace td::test {
namespace {

// A file that cannot be opened reads as empty text.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// mkstemp makes the file at once, which ExecChild needs because it opens the outputs without
// O_CREAT. The caller removes it.
std::string TempName(const char* what) {
  char name[] = "/tmp/td-strace-XXXXXX";
  const int fd = mkstemp(name);
  if (fd >= 0) close(fd);
  return std::string(name) + (fd >= 0 ? "" : what);
}

[[noreturn]] void ExecChild(const std::vector<std::string>& argv, const std::string& folder,
                            const std::map<std::string, std::optional<std::string>>& environment,
                            const std::string& outPath, const std::string& errPath) {
  // This happens after the fork, so the test's own environment stays as it is.
  for (const auto& [name, value] : environment) {
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }
  const int in = open("/dev/null", O_RDONLY);
  const int out = open(outPath.c_str(), O_WRONLY | O_TRUNC);
  const int err = open(errPath.c_str(), O_WRONLY | O_TRUNC);
  // Status 126 tells of a failed preparation and 127 of a failed exec, as in a shell. _exit leaves
  // out the exit handlers the child inherited from the test program.
  if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(126);
  if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(126);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}

// LeakSanitizer stops the world by ptrace, which a traced program cannot
// do: under strace a sanitizer build checks everything but leaks.
std::vector<std::string> UntracedLeakCheck() {
  const char* options = std::getenv("ASAN_OPTIONS");
  // Options already set stay in front: halt_on_error=1 becomes halt_on_error=1:detect_leaks=0.
  return {"-E", "ASAN_OPTIONS=" + std::string(options ? options : "") + (options ? ":" : "") + "detect_leaks=0"};
}

// strace by its full path, so that a harness that starts argv[0] without a
// search of PATH (the pseudo-terminal's) finds it too.
std::string StracePath() {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "/usr/bin:/bin";
  for (std::size_t start = 0; start <= folders.size();) {
    // Without a further colon, find gives npos and min turns it into the string's length. For
    // /usr/bin:/bin the ends are 8 and 13, and the next start, 14, ends the loop.
    const std::size_t end = std::min(folders.find(':', start), folders.size());
    const std::string candidate = folders.substr(start, end - start) + "/strace";
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return "strace";
}

}  // namespace

bool CanInjectFaults() {
  // Tried once per process by tracing a trivial command; a missing strace shows as status 127 and
  // so answers false.
  static const bool can = [] {
    const CapturedRun run = RunCaptured({"strace", "-f", "-qq", "-o", "/dev/null", "true"}, "");
    return run.exited && run.status == 0;
  }();
  return can;
}

std::vector<std::string> UnderStrace(const std::vector<std::string>& options, const std::vector<std::string>& argv) {
  std::vector<std::string> traced = {StracePath()};
  traced.insert(traced.end(), options.begin(), options.end());
  for (std::string& option : UntracedLeakCheck()) traced.push_back(std::move(option));
  // Ends strace's own options, so that those in argv go to the program.
  traced.push_back("--");
  traced.insert(traced.end(), argv.begin(), argv.end());
  return traced;
}

std::vector<std::string> UnderFault(const SyscallFault& fault, const std::vector<std::string>& argv) {
  std::string inject = "inject=" + fault.syscalls + ":";
  inject += fault.error.empty() ? "signal=" + fault.signal : "error=" + fault.error;
  // Failing the third rename with EIO gives inject=rename:error=EIO:when=3; with once false it
  // ends in 3+.
  inject += ":when=" + std::to_string(fault.nth) + (fault.once ? "" : "+");
  return UnderStrace({"-f", "-qq", "-o", "/dev/null", "-e", "trace=" + fault.syscalls, "-e", inject}, argv);
}

CapturedRun RunCaptured(const std::vector<std::string>& argv, const std::string& folder,
                        const std::map<std::string, std::optional<std::string>>& environment) {
  CapturedRun run;
  const std::string outPath = TempName("out");
  const std::string errPath = TempName("err");
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) ExecChild(argv, folder, environment, outPath, errPath);
  int status = 0;
  if (child > 0) {
    // A signal may interrupt the wait, which is then taken up again.
    while (waitpid(child, &status, 0) < 0) {
    }
    run.exited = WIFEXITED(status);
    // A run ended by a signal has status -1 and its number in signal. strace ends itself by the
    // signal that ended its program, so an injected SIGKILL shows here as 9.
    run.status = run.exited ? WEXITSTATUS(status) : -1;
    run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  }
  // Since the outputs go to files, a child that prints a lot cannot block on a full pipe while the
  // parent waits.
  run.out = ReadFile(outPath);
  run.err = ReadFile(errPath);
  std::remove(outPath.c_str());
  std::remove(errPath.c_str());
  return run;
}

int CountSyscalls(const std::string& syscalls, const std::vector<std::string>& argv, const std::string& folder,
                  const std::map<std::string, std::optional<std::string>>& environment) {
  const std::string summary = TempName("count");
  const std::vector<std::string> traced =
      UnderStrace({"-f", "-qq", "-c", "-U", "calls", "-e", "trace=" + syscalls, "-o", summary}, argv);
  const CapturedRun run = RunCaptured(traced, folder, environment);
  std::istringstream lines(ReadFile(summary));
  std::remove(summary.c_str());
  // Only a run that did not exit gives -1; a program that exits with an error still has its calls
  // counted.
  if (!run.exited) return -1;
  // The summary's last line is the total: "------ ... \n  N  total".
  int total = 0;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string first, name;
    // A line such as "12 total" gives 12; without a total line the count stays 0.
    if (words >> first >> name && name == "total") total = std::atoi(first.c_str());
  }
  return total;
}

}  // namespace td::test
