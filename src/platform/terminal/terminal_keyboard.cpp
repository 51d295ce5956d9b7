#include "platform/terminal/terminal_keyboard.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "platform/terminal/terminal_signals.h"

namespace td {
namespace {

int MillisecondsUntil(std::chrono::steady_clock::time_point when) {
  auto left = std::chrono::ceil<std::chrono::milliseconds>(when - std::chrono::steady_clock::now());
  return static_cast<int>(std::clamp<long long>(left.count(), 0, 1 << 30));
}

}  // namespace

TerminalKeyboard::TerminalKeyboard(int inputFd)
    : fd_(inputFd), resizeFd_(terminal_signals::ResizeWakeFd()) {}

bool TerminalKeyboard::keyWaiting() { return waitUntil(Clock::now()); }

KeyCode TerminalKeyboard::readKey() {
  waitUntil(std::nullopt);
  KeyCode key = keys_.front();
  keys_.pop_front();
  return key;
}

bool TerminalKeyboard::waitForKey(int milliseconds) {
  return waitUntil(Clock::now() + std::chrono::milliseconds(std::max(milliseconds, 0)));
}

// Without a deadline it returns only with a key (or throws when the input
// ends). With one it polls at least once, so bytes already sent are seen even
// when the deadline has passed.
bool TerminalKeyboard::waitUntil(std::optional<Clock::time_point> deadline) {
  for (;;) {
    settleEscape();
    if (!keys_.empty()) return true;
    bool expired = deadline && Clock::now() >= *deadline;
    pollOnce(pollTimeout(deadline));
    if (!keys_.empty()) return true;
    if (expired) {
      settleEscape();
      return !keys_.empty();
    }
  }
}

// Until the deadline, but no longer than the held-back ESC needs to become
// the Esc key.
int TerminalKeyboard::pollTimeout(std::optional<Clock::time_point> deadline) const {
  int timeout = deadline ? MillisecondsUntil(*deadline) : -1;
  if (decoder_.hasPending()) {
    int escape = MillisecondsUntil(lastInput_ + kEscDelay);
    timeout = timeout < 0 ? escape : std::min(timeout, escape);
  }
  return timeout;
}

void TerminalKeyboard::pollOnce(int timeoutMs) {
  pollfd fds[2] = {{fd_, POLLIN, 0}, {resizeFd_, POLLIN, 0}};
  if (poll(fds, 2, timeoutMs) <= 0) return;  // timeout, or EINTR: the caller loops
  if (fds[1].revents & POLLIN) {
    if (terminal_signals::TakeResize() && onResize_) onResize_();
  }
  if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) readInput();
  if (fds[0].revents & POLLNVAL) throw TerminalInputClosed();
}

void TerminalKeyboard::readInput() {
  char buffer[512];
  ssize_t n = read(fd_, buffer, sizeof buffer);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (n <= 0) throw TerminalInputClosed();
  lastInput_ = Clock::now();
  decoder_.feed(std::string_view(buffer, static_cast<std::size_t>(n)));
  decode(false);
}

void TerminalKeyboard::decode(bool idle) {
  while (auto key = decoder_.next(idle)) keys_.push_back(*key);
}

// Bytes held back (a lone ESC, a half sequence) are decoded for what they are
// once the input has been silent long enough.
void TerminalKeyboard::settleEscape() {
  if (decoder_.hasPending() && Clock::now() >= lastInput_ + kEscDelay) decode(true);
}

}  // namespace td
