#pragma once
// Runs a host program and waits for it. Never goes through /bin/sh: the
// arguments reach the program exactly as given.
#include <string>
#include <vector>

namespace td {

class ProcessRunner {
 public:
  virtual ~ProcessRunner() = default;
  // Starts argv[0] (a host path, or a bare name looked up on PATH) in the host
  // folder `workingDirectory` with the terminal, waits for it to end and
  // returns its exit status (128 + signal number when a signal ended it, 127
  // when it could not be started). Ctrl-C while it runs reaches the program,
  // not the caller.
  virtual int run(const std::vector<std::string>& argv, const std::string& workingDirectory) = 0;
};

class HostProcessRunner : public ProcessRunner {
 public:
  int run(const std::vector<std::string>& argv, const std::string& workingDirectory) override;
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
