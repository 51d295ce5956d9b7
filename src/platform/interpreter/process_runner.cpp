// fork + execvp, never a shell. The child stays in our process group, so
// the terminal's Ctrl-C reaches it; we ignore SIGINT and SIGQUIT while it
// runs so that the batch file that restores the game's files goes on.
#include "platform/interpreter/process_runner.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace td {

namespace {

void WriteError(const char* what, const std::string& name, int error) {
  std::string message = what + name + ": " + std::strerror(error) + "\n";
  ssize_t ignored = ::write(STDERR_FILENO, message.data(), message.size());
  (void)ignored;
}

// In the child, between fork and exec: signal dispositions back to their
// defaults and nothing blocked, whatever the parent had set.
[[noreturn]] void StartChild(const std::vector<char*>& argv, const std::string& workingDirectory) {
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  for (int number = 1; number < NSIG; ++number) sigaction(number, &standard, nullptr);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  if (!workingDirectory.empty() && chdir(workingDirectory.c_str()) != 0) {
    WriteError("cannot change to ", workingDirectory, errno);
    _exit(127);
  }
  execvp(argv[0], argv.data());
  WriteError("cannot run ", argv[0], errno);
  _exit(127);
}

int ExitStatus(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 127;
}

}  // namespace

int HostProcessRunner::run(const std::vector<std::string>& argv, const std::string& workingDirectory) {
  if (argv.empty() || argv[0].empty()) return 127;
  std::vector<char*> pointers;
  for (const std::string& argument : argv) pointers.push_back(const_cast<char*>(argument.c_str()));
  pointers.push_back(nullptr);

  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction oldInterrupt {};
  struct sigaction oldQuit {};
  sigaction(SIGINT, &ignore, &oldInterrupt);
  sigaction(SIGQUIT, &ignore, &oldQuit);
  std::fflush(nullptr);

  int result = 127;
  pid_t child = fork();
  if (child == 0) StartChild(pointers, workingDirectory);
  if (child < 0) {
    WriteError("cannot run ", argv[0], errno);
  } else {
    int status = 0;
    pid_t waited;
    do {
      waited = waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited == child) result = ExitStatus(status);
  }
  sigaction(SIGINT, &oldInterrupt, nullptr);
  sigaction(SIGQUIT, &oldQuit, nullptr);
  return result;
}

}  // namespace td
