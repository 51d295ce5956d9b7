#pragma once
// Failures at a chosen system call of a real program, from outside: the
// program runs under strace, which makes the n-th call of a named system
// call fail with an error number (EIO, ENOSPC) or ends the program there by
// a signal (SIGKILL), and counts how many such calls a clean run makes, so
// a test can walk every point of a command. tarn is linked statically, so
// the system calls are its own and not a library's.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace td::test {

// Whether strace is there and may trace a child (a container may forbid it).
bool CanInjectFaults();

// Under AddressSanitizer its runtime makes file calls of its own inside the
// program (open(2) of /proc/self/maps, its logs), and not as many in every
// run: the n-th call of a count may be the runtime's, or not come at all, so
// walks over every call tell only in the ordinary build.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kEveryCallIsTheProgramsOwn = false;
#else
inline constexpr bool kEveryCallIsTheProgramsOwn = true;
#endif

struct SyscallFault {
  std::string syscalls;  // strace's set: "rename", "rename,renameat,renameat2", "%file"
  int nth = 1;           // the first call that fails, counted in each process
  std::string error;     // "EIO", "ENOSPC"; or empty with `signal`
  std::string signal;    // "SIGKILL": the call does not happen, the process ends there
  bool once = true;      // only the n-th call (false: the n-th and every later one)
};

// `argv` run under strace with `options` of the test's own (a log, a
// delay), the sanitizers' checks kept but the leak check, which cannot run
// under a tracer.
std::vector<std::string> UnderStrace(const std::vector<std::string>& options, const std::vector<std::string>& argv);

// `argv` run under strace with `fault`; usable as the argv of a PtyTerminal.
std::vector<std::string> UnderFault(const SyscallFault& fault, const std::vector<std::string>& argv);

struct CapturedRun {
  bool exited = false;
  int status = -1;
  int signal = 0;
  std::string out;
  std::string err;
};

// Runs `argv` (no shell) in `folder` with standard input from /dev/null,
// `environment` set over the test's own (a value of nullopt unsets it), and
// its two outputs captured.
CapturedRun RunCaptured(const std::vector<std::string>& argv, const std::string& folder,
                        const std::map<std::string, std::optional<std::string>>& environment = {});

// How many calls of `syscalls` the whole run of `argv` makes, children
// included (-1 when strace could not count them).
int CountSyscalls(const std::string& syscalls, const std::vector<std::string>& argv, const std::string& folder,
                  const std::map<std::string, std::optional<std::string>>& environment = {});

}  // namespace td::test
