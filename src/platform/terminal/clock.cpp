/*
 * Waits for input until a deadline: the host's clock hands the time left to poll(), while the
 * manual one polls without waiting and moves its own time from action to action.
 */
#include "platform/terminal/clock.h"

#include <poll.h>

#include <algorithm>

namespace td {

int HostClock::waitForInput(pollfd* fds, std::size_t count, std::optional<TimePoint> deadline) {
  int timeout = -1;
  if (deadline) {
    // Rounded up: a wait that ends a little early would only be repeated.
    auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - now());
    // Not below 0, since poll() takes a negative time-out as no limit; the upper bound keeps the
    // count within an int.
    timeout = static_cast<int>(std::clamp<long long>(left.count(), 0, 1 << 30));
  }
  return ::poll(fds, static_cast<nfds_t>(count), timeout);
}

Clock& HostClock::Instance() {
  static HostClock clock;
  return clock;
}

int ManualClock::waitForInput(pollfd* fds, std::size_t count, std::optional<TimePoint> deadline) {
  if (deadline && *deadline > now_) waits.push_back(*deadline - now_);
  for (;;) {
    int ready = ::poll(fds, static_cast<nfds_t>(count), 0);
    if (ready != 0) return ready;
    bool actionFirst = !actions_.empty() && (!deadline || actions_.begin()->first < *deadline);
    if (!actionFirst) {
      if (!deadline) throw ClockWaitsForever();
      now_ = std::max(now_, *deadline);
      return 0;
    }
    auto next = actions_.begin();
    now_ = std::max(now_, next->first);
    // Off the schedule before it runs, so that an action that itself waits does not meet itself
    // again.
    std::function<void()> action = std::move(next->second);
    actions_.erase(next);
    action();
  }
}

void ManualClock::at(Duration after, std::function<void()> action) {
  actions_.emplace(now_ + after, std::move(action));
}

}  // namespace td
