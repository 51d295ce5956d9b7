#pragma once
// A closed terminal (SIGHUP) must not end tarn on the spot: a launch
// batch's restore lines after the game still have to run, and the flag file
// has to be put back in order before tarn stops. The guard catches SIGHUP
// for its lifetime, also when tarn was started ignoring it (nohup), and
// remembers that it came; the programs tarn starts get the default action
// back, so the game itself ends. SIGTERM (a logout, a shutdown) and SIGINT
// sent to tarn itself are taken the same way, unless tarn was started
// ignoring them; tarn then ends by that signal once everything is back.
namespace td {

class HangUpGuard {
 public:
  HangUpGuard();
  ~HangUpGuard();
  HangUpGuard(const HangUpGuard&) = delete;
  HangUpGuard& operator=(const HangUpGuard&) = delete;

  // True when a SIGHUP, SIGTERM or SIGINT arrived since the guard was made.
  bool hungUp() const;
  // The first of them that arrived; 0 for none.
  int signal() const;
};

// Whether `status`, a program's exit status as the process runner answers
// it, says that a hang-up ended the program.
bool EndedByHangUp(int status);

// Whether `signal` is the terminal's hang-up, not a request to end.
bool IsHangUp(int signal);

// Ends this process by `signal` with its default action, so that the shell
// that started it sees the signal (a caught one would be lost).
[[noreturn]] void EndBySignal(int signal);

}  // namespace td
