#pragma once
// Runs a host program and waits for it. Never goes through /bin/sh: the
// arguments reach the program exactly as given.
#include <functional>
#include <string>
#include <vector>

namespace td {

// Each one set sends a standard stream of the program to the end of that
// existing host file instead of the terminal.
struct ProcessOptions {
  std::string outputFile;  // standard output
  std::string errorFile;   // standard error
};

// The main function of a program linked into this one; its arguments
// include the program's name, first.
using LinkedMain = std::function<int(const std::vector<std::string>& arguments)>;

struct ProcessResult {
  int status = 0;          // as run() answers it
  std::string notStarted;  // empty when the program ran; else why it could not ("cannot run x: ...")
};

class ProcessRunner {
 public:
  virtual ~ProcessRunner() = default;
  // Starts argv[0] (a host path, or a bare name looked up on PATH) in the host
  // folder `workingDirectory` with the terminal, waits for it to end and
  // returns its exit status (128 + signal number when a signal ended it, 127
  // when it could not be started, which is then said on standard error).
  // Ctrl-C while it runs reaches the program, not the caller.
  virtual int run(const std::vector<std::string>& argv, const std::string& workingDirectory) = 0;
  // As run(), but a program that could not be started is told apart from
  // one that ended with 127, and nothing is said about it. A runner that
  // starts nothing real (the tests' recorders) answers run()'s status and
  // ignores the options.
  virtual ProcessResult start(const std::vector<std::string>& argv, const std::string& workingDirectory,
                              const ProcessOptions& options) {
    (void)options;
    return {run(argv, workingDirectory), ""};
  }
  // As run(), for a program linked into this one: `main` is run as the
  // program argv[0] would be, but without loading a program. A host runner
  // runs it in a forked child set up as run() sets up a started program's
  // (with the descriptors an exec would close closed, under argv[0]'s name);
  // the tests' recorders answer run().
  virtual int runLinked(const std::vector<std::string>& argv, const std::string& workingDirectory,
                        const LinkedMain& main) {
    (void)main;
    return run(argv, workingDirectory);
  }
};

// How a host runner looks after the programs it starts, beyond waiting.
struct Supervision {
  // Each program leads a process group of its own, which has the terminal's
  // foreground while it runs (so the terminal's keys and signals reach it as
  // a shell's job), and which is ended whole when the program died by a
  // signal or had to be ended: nothing it started outlives it.
  bool ownGroup = false;
  // Asked while a program runs (and, with ownGroup, whether the terminal has
  // hung up): once true, the program, or its group, is ended: SIGHUP, then
  // SIGTERM, then SIGKILL, a short grace apart.
  std::function<bool()> endWhen;
};

class HostProcessRunner : public ProcessRunner {
 public:
  HostProcessRunner() = default;
  // A child subreaper, with ownGroup, so that what a dead program started
  // can still be waited for.
  explicit HostProcessRunner(Supervision supervision);
  int run(const std::vector<std::string>& argv, const std::string& workingDirectory) override;
  ProcessResult start(const std::vector<std::string>& argv, const std::string& workingDirectory,
                      const ProcessOptions& options) override;
  int runLinked(const std::vector<std::string>& argv, const std::string& workingDirectory,
                const LinkedMain& main) override;

 private:
  ProcessResult startChild(const std::vector<std::string>& argv, const std::string& workingDirectory,
                           const ProcessOptions& options, const LinkedMain* linkedMain);
  Supervision supervision_;
};

// Records what would have run; for tests.
class RecordingProcessRunner : public ProcessRunner {
 public:
  struct Call {
    std::vector<std::string> argv;
    std::string workingDirectory;
  };
  int run(const std::vector<std::string>& argv, const std::string& workingDirectory) override {
    calls.push_back({argv, workingDirectory});
    return exitStatus;
  }
  std::vector<Call> calls;
  int exitStatus = 0;
};

}  // namespace td
