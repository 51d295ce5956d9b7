// fork + execvp, never a shell. The child stays in our process group, so
// the terminal's Ctrl-C reaches it; we ignore SIGINT and SIGQUIT while it
// runs so that the batch file that restores the game's files goes on.
//
// What went wrong in the child before its program took over comes back
// through a close-on-exec pipe: nothing arrives when the exec succeeded, so
// a program that could not start is told apart from one that ended with 127.
#include "platform/interpreter/process_runner.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace td {

namespace {

constexpr int kNotStarted = 127;

// The step of the child that failed, sent with its errno.
enum class ChildStep : int { kChangeDirectory, kOutputFile, kErrorFile, kExec };

struct ChildFailure {
  ChildStep step;
  int error;
};

struct ChildSetup {
  std::vector<char*> argv;
  std::string workingDirectory;
  std::string outputFile;
  std::string errorFile;
  int reportFd;
};

[[noreturn]] void FailInChild(int reportFd, ChildStep step, int error) {
  ChildFailure failure{step, error};
  ssize_t ignored = ::write(reportFd, &failure, sizeof failure);
  (void)ignored;
  _exit(kNotStarted);
}

// A standard stream of the child to the end of `file`, when one is given.
bool RedirectInChild(const std::string& file, int stream) {
  if (file.empty()) return true;
  int fd = open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0 || dup2(fd, stream) < 0) return false;
  close(fd);
  return true;
}

// In the child, between fork and exec: signal dispositions back to their
// defaults and nothing blocked, whatever the parent had set.
[[noreturn]] void StartChild(const ChildSetup& setup) {
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  for (int number = 1; number < NSIG; ++number) sigaction(number, &standard, nullptr);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  if (!setup.workingDirectory.empty() && chdir(setup.workingDirectory.c_str()) != 0)
    FailInChild(setup.reportFd, ChildStep::kChangeDirectory, errno);
  if (!RedirectInChild(setup.outputFile, STDOUT_FILENO)) FailInChild(setup.reportFd, ChildStep::kOutputFile, errno);
  if (!RedirectInChild(setup.errorFile, STDERR_FILENO)) FailInChild(setup.reportFd, ChildStep::kErrorFile, errno);
  execvp(setup.argv[0], setup.argv.data());
  FailInChild(setup.reportFd, ChildStep::kExec, errno);
}

std::string Describe(const ChildFailure& failure, const std::vector<std::string>& argv,
                     const std::string& workingDirectory, const ProcessOptions& options) {
  std::string what;
  switch (failure.step) {
    case ChildStep::kChangeDirectory: what = "cannot change to " + workingDirectory; break;
    case ChildStep::kOutputFile: what = "cannot write " + options.outputFile; break;
    case ChildStep::kErrorFile: what = "cannot write " + options.errorFile; break;
    case ChildStep::kExec: what = "cannot run " + argv[0]; break;
  }
  return what + ": " + std::strerror(failure.error);
}

int ExitStatus(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return kNotStarted;
}

// The child's report: a failure, or nothing once its exec closed the pipe.
bool ReadFailure(int fd, ChildFailure& failure) {
  ssize_t n;
  do {
    n = ::read(fd, &failure, sizeof failure);
  } while (n < 0 && errno == EINTR);
  return n == static_cast<ssize_t>(sizeof failure);
}

int WaitFor(pid_t child) {
  int status = 0;
  pid_t waited;
  do {
    waited = waitpid(child, &status, 0);
  } while (waited < 0 && errno == EINTR);
  return waited == child ? ExitStatus(status) : kNotStarted;
}

// Forks and waits with SIGINT and SIGQUIT ignored; the child gets them back.
ProcessResult ForkAndWait(ChildSetup& setup, const std::vector<std::string>& argv,
                          const ProcessOptions& options) {
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return {kNotStarted, "cannot run " + argv[0] + ": " + std::strerror(errno)};
  setup.reportFd = report[1];
  std::fflush(nullptr);
  pid_t child = fork();
  if (child == 0) StartChild(setup);
  int forkError = errno;
  close(report[1]);
  ProcessResult result{kNotStarted, ""};
  if (child < 0) {
    result.notStarted = "cannot run " + argv[0] + ": " + std::strerror(forkError);
  } else {
    ChildFailure failure{};
    bool failed = ReadFailure(report[0], failure);
    result.status = WaitFor(child);
    if (failed) result.notStarted = Describe(failure, argv, setup.workingDirectory, options);
  }
  close(report[0]);
  return result;
}

}  // namespace

ProcessResult HostProcessRunner::start(const std::vector<std::string>& argv, const std::string& workingDirectory,
                                       const ProcessOptions& options) {
  if (argv.empty() || argv[0].empty()) return {kNotStarted, "cannot run an empty command"};
  ChildSetup setup;
  for (const std::string& argument : argv) setup.argv.push_back(const_cast<char*>(argument.c_str()));
  setup.argv.push_back(nullptr);
  setup.workingDirectory = workingDirectory;
  setup.outputFile = options.outputFile;
  setup.errorFile = options.errorFile;

  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction oldInterrupt {};
  struct sigaction oldQuit {};
  sigaction(SIGINT, &ignore, &oldInterrupt);
  sigaction(SIGQUIT, &ignore, &oldQuit);
  ProcessResult result = ForkAndWait(setup, argv, options);
  sigaction(SIGINT, &oldInterrupt, nullptr);
  sigaction(SIGQUIT, &oldQuit, nullptr);
  return result;
}

int HostProcessRunner::run(const std::vector<std::string>& argv, const std::string& workingDirectory) {
  if (argv.empty() || argv[0].empty()) return kNotStarted;
  ProcessResult result = start(argv, workingDirectory, {});
  if (!result.notStarted.empty()) {
    std::string line = result.notStarted + "\n";
    ssize_t ignored = ::write(STDERR_FILENO, line.data(), line.size());
    (void)ignored;
  }
  return result.status;
}

}  // namespace td
