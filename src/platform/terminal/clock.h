#pragma once
// Time as the platform's waits see it: what time it is, and a wait for input
// that ends at a deadline. Whatever waits for a key within a time (the
// keyboard, the interpreter's console, "choice") is given a Clock when it is
// made, the host's by default; a test gives it a ManualClock and learns
// exactly how long it asked to wait, without waiting.
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

struct pollfd;

namespace td {

class Clock {
 public:
  using Duration = std::chrono::steady_clock::duration;
  using TimePoint = std::chrono::steady_clock::time_point;

  virtual ~Clock() = default;
  virtual TimePoint now() = 0;
  // poll() with a deadline instead of a time-out: waits until one of `fds`
  // is ready (its revents set) or the deadline passes; without a deadline
  // until one is ready. A deadline already past still looks once. Answers
  // as poll() does: how many are ready, 0 when the time ran out, -1 when a
  // signal cut the wait short.
  virtual int waitForInput(pollfd* fds, std::size_t count, std::optional<TimePoint> deadline) = 0;
};

// steady_clock and poll().
class HostClock : public Clock {
 public:
  TimePoint now() override { return std::chrono::steady_clock::now(); }
  int waitForInput(pollfd* fds, std::size_t count, std::optional<TimePoint> deadline) override;
  // The clock of everything that is given none.
  static Clock& Instance();
};

// Thrown by ManualClock when a wait could never end: nothing is ready, there
// is no deadline and nothing is scheduled.
struct ClockWaitsForever : std::logic_error {
  ClockWaitsForever() : std::logic_error("a wait without a deadline and with nothing to come") {}
};

// A clock for tests. Time stands still until something waits: a wait ends
// at once when a descriptor is ready, else time jumps to the next scheduled
// action (which may make one ready, e.g. by writing a key into a pipe) or to
// the deadline, whichever comes first; at a tie the deadline wins.
class ManualClock : public Clock {
 public:
  TimePoint now() override { return now_; }
  int waitForInput(pollfd* fds, std::size_t count, std::optional<TimePoint> deadline) override;

  // Runs `action` when time reaches `after` from now.
  void at(Duration after, std::function<void()> action);
  // Time passed since the clock was made.
  Duration elapsed() const { return now_ - TimePoint{}; }

  // How long each wait with a deadline asked for, in order. A look with the
  // deadline already reached waits for nothing and is left out.
  std::vector<Duration> waits;

 private:
  TimePoint now_{};
  std::multimap<TimePoint, std::function<void()>> actions_;
};

}  // namespace td
