#pragma once
// A closed terminal (SIGHUP) must not end tarn on the spot: a launch
// batch's restore lines after the game still have to run, and the flag file
// has to be put back in order before tarn stops. The guard catches SIGHUP
// for its lifetime, also when tarn was started ignoring it (nohup), and
// remembers that it came; the programs tarn starts get the default action
// back, so the game itself ends.
namespace td {

class HangUpGuard {
 public:
  HangUpGuard();
  ~HangUpGuard();
  HangUpGuard(const HangUpGuard&) = delete;
  HangUpGuard& operator=(const HangUpGuard&) = delete;

  // True when a SIGHUP arrived since the guard was made.
  bool hungUp() const;
};

// Whether `status`, a program's exit status as the process runner answers
// it, says that a hang-up ended the program.
bool EndedByHangUp(int status);

}  // namespace td
