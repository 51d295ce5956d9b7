// posix_spawnp, or fork + execvp when that cannot start the program, or fork
// alone for a program linked into ours; never a shell. The child stays in our
// process group, so the terminal's Ctrl-C reaches it; we ignore SIGINT and
// SIGQUIT while it runs so that the batch file that restores the game's files
// goes on. Supervised (tarn's runner) the child leads a group of its own
// instead, in the terminal's foreground, and is ended with its group when the
// terminal goes: a viewer that ignores the hang-up must not keep the folder
// locked. The terminal's Ctrl-C then reaches the child's group alone, and
// SIGINT keeps the handling it had.
//
// What went wrong in the child before its program took over comes back
// through a close-on-exec pipe: nothing arrives when the exec succeeded, so
// a program that could not start is told apart from one that ended with 127.
#include "platform/interpreter/process_runner.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/text/shown_text.h"

namespace td {

namespace {

constexpr int kNotStarted = 127;

// The step of the child that failed, sent with its errno.
enum class ChildStep : int { kChangeDirectory, kOutputFile, kErrorFile, kExec };

struct ChildFailure {
  ChildStep step;
  int error;
};

// How long an ended program is given after each signal, and how often a
// supervised wait looks again.
constexpr std::chrono::milliseconds kGrace{1000};
constexpr std::chrono::milliseconds kLookAgain{20};

struct ChildSetup {
  std::vector<char*> argv;
  // A program linked into ours: the forked child runs it instead of an exec.
  const LinkedMain* linkedMain = nullptr;
  std::string workingDirectory;
  std::string outputFile;
  std::string errorFile;
  int reportFd;
  bool ownGroup = false;
  bool foreground = false;  // the group takes the terminal (standard input)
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

// What an exec would close: every descriptor marked close-on-exec.
void CloseAsExecWould() {
  std::vector<int> marked;
  if (DIR* listing = opendir("/proc/self/fd")) {
    const int own = dirfd(listing);
    while (const dirent* entry = readdir(listing)) {
      const int fd = std::atoi(entry->d_name);
      if (entry->d_name[0] == '.' || fd == own) continue;
      const int flags = fcntl(fd, F_GETFD);
      if (flags >= 0 && (flags & FD_CLOEXEC)) marked.push_back(fd);
    }
    closedir(listing);
  }
  for (const int fd : marked) close(fd);
}

// The linked program in the child, as it would run after an exec: under its
// own name, with what an exec closes closed, ending as a program ends (its
// exit handlers run; the caller's objects on the stack are not unwound).
[[noreturn]] void RunLinkedInChild(const ChildSetup& setup) {
  std::vector<std::string> arguments;
  for (char* const* argument = setup.argv.data(); *argument != nullptr; ++argument) arguments.emplace_back(*argument);
  const std::string& program = arguments.front();
  prctl(PR_SET_NAME, program.substr(program.rfind('/') + 1).c_str());
  CloseAsExecWould();
  std::exit((*setup.linkedMain)(arguments));
}

// In the child, between fork and exec: signal dispositions back to their
// defaults and nothing blocked, whatever the parent had set.
[[noreturn]] void StartChild(const ChildSetup& setup) {
  // Both sides set the group and the foreground, so that the program never
  // runs, or reads the terminal, before they are in place.
  if (setup.ownGroup) setpgid(0, 0);
  if (setup.foreground) {
    signal(SIGTTOU, SIG_IGN);
    tcsetpgrp(STDIN_FILENO, getpid());
  }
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
  if (setup.linkedMain != nullptr) RunLinkedInChild(setup);
  execvp(setup.argv[0], setup.argv.data());
  FailInChild(setup.reportFd, ChildStep::kExec, errno);
}

std::string Describe(const ChildFailure& failure, const std::vector<std::string>& argv,
                     const std::string& workingDirectory, const ProcessOptions& options) {
  std::string what;
  switch (failure.step) {
    case ChildStep::kChangeDirectory: what = "cannot change to " + ShownName(workingDirectory); break;
    case ChildStep::kOutputFile: what = "cannot write " + ShownName(options.outputFile); break;
    case ChildStep::kErrorFile: what = "cannot write " + ShownName(options.errorFile); break;
    case ChildStep::kExec: what = "cannot run " + ShownName(argv[0]); break;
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

// Whether we hold the terminal on standard input, so a child may be given it.
bool InTheForeground() { return isatty(STDIN_FILENO) && tcgetpgrp(STDIN_FILENO) == getpgrp(); }

// The terminal on standard input has hung up (its window closed).
bool TerminalHungUp() {
  if (!isatty(STDIN_FILENO)) return false;
  struct pollfd terminal = {STDIN_FILENO, 0, 0};
  return poll(&terminal, 1, 0) == 1 && (terminal.revents & POLLHUP) != 0;
}

// The terminal's foreground to `group`, with SIGTTOU held back: the call
// may come from what is already a background group (the child has taken
// the terminal first, or has had it until now), which the signal would stop.
void GiveTheTerminalTo(pid_t group) {
  sigset_t ttou;
  sigset_t before;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  sigprocmask(SIG_BLOCK, &ttou, &before);
  tcsetpgrp(STDIN_FILENO, group);
  sigprocmask(SIG_SETMASK, &before, nullptr);
}

// The terminal back to our group after a child had it.
void TakeTheTerminalBack() { GiveTheTerminalTo(getpgrp()); }

// Hang-up, terminate, kill, a grace apart, until `gone` holds.
class Ending {
 public:
  explicit Ending(pid_t target) : target_(target) {}
  bool begun() const { return step_ > 0; }
  // Sends the next signal when it is time; false once every one was sent
  // and the last grace is over.
  bool go() {
    constexpr int kSignals[] = {SIGHUP, SIGTERM, SIGKILL};
    const auto now = std::chrono::steady_clock::now();
    if (step_ > 0 && now - sent_ < kGrace) return true;
    if (step_ == 3) return false;
    kill(target_, kSignals[step_++]);
    if (step_ == 1) kill(target_, SIGCONT);  // a stopped program must see them
    sent_ = now;
    return true;
  }

 private:
  pid_t target_;
  int step_ = 0;
  std::chrono::steady_clock::time_point sent_;
};

// The end of a child, to be waited for with a limit: its pidfd is readable
// once it has ended, so the wait ends at once then, not at the next look.
// Without pidfds (before Linux 5.3) the wait is the whole limit.
class ChildEnd {
 public:
  explicit ChildEnd(pid_t child) : fd_(static_cast<int>(syscall(SYS_pidfd_open, child, 0))) {}
  ~ChildEnd() {
    if (fd_ >= 0) close(fd_);
  }
  ChildEnd(const ChildEnd&) = delete;
  ChildEnd& operator=(const ChildEnd&) = delete;
  void waitAtMost(std::chrono::milliseconds limit) const {
    if (fd_ < 0) return std::this_thread::sleep_for(limit);
    pollfd end{fd_, POLLIN, 0};
    poll(&end, 1, static_cast<int>(limit.count()));
  }

 private:
  int fd_;
};

// Waits for the child, looking every little while whether it has to be
// ended; with its own group, what is left of the group after it goes too
// when it died by a signal or was ended.
int Supervise(pid_t child, const Supervision& supervision, bool foreground) {
  const pid_t target = supervision.ownGroup ? -child : child;
  Ending ending(target);
  ChildEnd end(child);
  int status = 0;
  for (;;) {
    const pid_t waited = waitpid(child, &status, WNOHANG | (foreground ? WUNTRACED : 0));
    if (waited == child && WIFSTOPPED(status)) {
      // Ctrl-Z stopped the program's group, not ours: we stop as well, so
      // the shell gets the terminal, and hand it back when continued.
      // Continued in the background (bg), we leave the terminal to the
      // shell, and the program stops again when it reads.
      TakeTheTerminalBack();
      raise(SIGSTOP);
      if (InTheForeground()) GiveTheTerminalTo(child);
      kill(target, SIGCONT);
      continue;
    }
    if (waited == child) break;
    if (waited < 0 && errno != EINTR) return kNotStarted;
    const bool terminalGone = supervision.ownGroup && TerminalHungUp();
    if (ending.begun() || terminalGone || (supervision.endWhen && supervision.endWhen())) ending.go();
    end.waitAtMost(kLookAgain);
  }
  if (supervision.ownGroup && (ending.begun() || WIFSIGNALED(status))) {
    Ending rest(target);
    // What is left of the group was handed to us (a subreaper) when its
    // parent died: it is waited for here, so that it does not stay a zombie.
    while (kill(target, 0) == 0 && rest.go()) {
      while (waitpid(target, nullptr, WNOHANG) > 0) {
      }
      std::this_thread::sleep_for(kLookAgain);
    }
  }
  return ExitStatus(status);
}

// The quick start: posix_spawn shares our memory until the exec instead of
// copying it, and sets up the child as StartChild does (own group, the
// terminal's foreground, default signals, nothing blocked, folder, files).
// Its child runs with every signal blocked until the exec, so taking the
// foreground cannot stop it with SIGTTOU. -1 when it could not start the
// program: the fork path then runs it, or tells exactly which step failed.
pid_t SpawnChild(const ChildSetup& setup) {
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_t actions;
  if (posix_spawnattr_init(&attributes) != 0) return -1;
  if (posix_spawn_file_actions_init(&actions) != 0) {
    posix_spawnattr_destroy(&attributes);
    return -1;
  }
  short flags = POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
  sigset_t all;
  sigset_t none;
  sigfillset(&all);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setsigmask(&attributes, &none);
  if (setup.ownGroup) {
    flags |= POSIX_SPAWN_SETPGROUP;
    posix_spawnattr_setpgroup(&attributes, 0);
  }
  posix_spawnattr_setflags(&attributes, flags);
  bool ready = true;
  if (setup.foreground) ready = posix_spawn_file_actions_addtcsetpgrp_np(&actions, STDIN_FILENO) == 0;
  if (ready && !setup.workingDirectory.empty())
    ready = posix_spawn_file_actions_addchdir_np(&actions, setup.workingDirectory.c_str()) == 0;
  if (ready && !setup.outputFile.empty())
    ready = posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, setup.outputFile.c_str(), O_WRONLY | O_APPEND,
                                             0) == 0;
  if (ready && !setup.errorFile.empty())
    ready =
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, setup.errorFile.c_str(), O_WRONLY | O_APPEND, 0) == 0;
  pid_t child = -1;
  if (ready && posix_spawnp(&child, setup.argv[0], &actions, &attributes, setup.argv.data(), environ) != 0) child = -1;
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // A child that failed took the foreground before it ended.
  if (child < 0 && setup.foreground) TakeTheTerminalBack();
  return child;
}

// Forks and waits with SIGINT and SIGQUIT ignored; the child gets them back.
ProcessResult ForkAndWait(ChildSetup& setup, const std::vector<std::string>& argv, const ProcessOptions& options,
                          const Supervision& supervision) {
  std::fflush(nullptr);
  setup.ownGroup = supervision.ownGroup;
  setup.foreground = setup.ownGroup && InTheForeground();
  int report[2] = {-1, -1};
  pid_t child = setup.linkedMain != nullptr ? -1 : SpawnChild(setup);
  int forkError = 0;
  if (child < 0) {
    if (pipe2(report, O_CLOEXEC) != 0)
      return {kNotStarted, "cannot run " + ShownName(argv[0]) + ": " + std::strerror(errno)};
    setup.reportFd = report[1];
    child = fork();
    if (child == 0) StartChild(setup);
    forkError = errno;
    close(report[1]);
  }
  ProcessResult result{kNotStarted, ""};
  if (child < 0) {
    result.notStarted = "cannot run " + ShownName(argv[0]) + ": " + std::strerror(forkError);
  } else {
    // A spawned child has both in place before posix_spawnp returns. A
    // forked one sets them too, and may be first: then we already are a
    // background group when we give it the terminal.
    const bool forked = report[0] >= 0;
    if (forked && setup.ownGroup) setpgid(child, child);
    if (forked && setup.foreground) GiveTheTerminalTo(child);
    ChildFailure failure{};
    bool failed = forked && ReadFailure(report[0], failure);
    const bool supervised = supervision.ownGroup || supervision.endWhen;
    result.status = supervised ? Supervise(child, supervision, setup.foreground) : WaitFor(child);
    if (setup.foreground) TakeTheTerminalBack();
    if (failed) result.notStarted = Describe(failure, argv, setup.workingDirectory, options);
  }
  if (report[0] >= 0) close(report[0]);
  return result;
}

// run()'s answer: the status, with why a program could not start said on
// standard error.
int StatusSaid(const ProcessResult& result) {
  if (!result.notStarted.empty()) {
    std::string line = result.notStarted + "\n";
    ssize_t ignored = ::write(STDERR_FILENO, line.data(), line.size());
    (void)ignored;
  }
  return result.status;
}

}  // namespace

HostProcessRunner::HostProcessRunner(Supervision supervision) : supervision_(std::move(supervision)) {
  if (supervision_.ownGroup) prctl(PR_SET_CHILD_SUBREAPER, 1);
}

ProcessResult HostProcessRunner::start(const std::vector<std::string>& argv, const std::string& workingDirectory,
                                       const ProcessOptions& options) {
  return startChild(argv, workingDirectory, options, nullptr);
}

int HostProcessRunner::runLinked(const std::vector<std::string>& argv, const std::string& workingDirectory,
                                 const LinkedMain& main) {
  if (argv.empty() || argv[0].empty()) return kNotStarted;
  return StatusSaid(startChild(argv, workingDirectory, {}, &main));
}

ProcessResult HostProcessRunner::startChild(const std::vector<std::string>& argv, const std::string& workingDirectory,
                                            const ProcessOptions& options, const LinkedMain* linkedMain) {
  if (argv.empty() || argv[0].empty()) return {kNotStarted, "cannot run an empty command"};
  ChildSetup setup;
  setup.linkedMain = linkedMain;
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
  // A child in a group of its own does not share the terminal's Ctrl-C
  // with us: a SIGINT that reaches us was sent to us, and is ours to take.
  const bool sharesInterrupt = !supervision_.ownGroup;
  if (sharesInterrupt) sigaction(SIGINT, &ignore, &oldInterrupt);
  sigaction(SIGQUIT, &ignore, &oldQuit);
  ProcessResult result = ForkAndWait(setup, argv, options, supervision_);
  if (sharesInterrupt) sigaction(SIGINT, &oldInterrupt, nullptr);
  sigaction(SIGQUIT, &oldQuit, nullptr);
  return result;
}

int HostProcessRunner::run(const std::vector<std::string>& argv, const std::string& workingDirectory) {
  if (argv.empty() || argv[0].empty()) return kNotStarted;
  return StatusSaid(start(argv, workingDirectory, {}));
}

}  // namespace td
