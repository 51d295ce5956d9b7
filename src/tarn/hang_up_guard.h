#pragma once
// While a launch batch runs, a closed terminal (SIGHUP) must not end tarn:
// the batch's restore lines after the game still have to run. The guard
// catches SIGHUP for its lifetime and remembers that it came; the programs
// the batch starts get the default action back, so the game itself ends.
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

}  // namespace td
