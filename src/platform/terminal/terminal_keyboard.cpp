#include "platform/terminal/terminal_keyboard.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <utility>

#include "platform/terminal/terminal_signals.h"

namespace td {

namespace {

// The bytes a terminal in raw mode sends for Ctrl-C and Ctrl-Z.
constexpr KeyCode kControlC = 3;
constexpr KeyCode kControlZ = 26;

}  // namespace

TerminalKeyboard::TerminalKeyboard(int inputFd, Clock& clock)
    : fd_(inputFd), resizeFd_(terminal_signals::ResizeWakeFd()), clock_(clock) {}

bool TerminalKeyboard::keyWaiting() { return waitUntil(clock_.now()); }

// An event that came while a reader wanted the mouse and is read after it
// stopped wanting it (a second click typed ahead of a menu's answer to the
// first) is dropped here, as it would have been on arrival.
KeyCode TerminalKeyboard::readKey() {
  for (;;) {
    waitUntil(std::nullopt);
    KeyCode key = keys_.front();
    keys_.pop_front();
    if (key != key::kMouse) return key;
    lastMouse_ = mice_.front();
    mice_.pop_front();
    if (mouseWanted_) return key;
  }
}

bool TerminalKeyboard::waitForKey(int milliseconds) {
  return waitUntil(clock_.now() + std::chrono::milliseconds(std::max(milliseconds, 0)));
}

// Without a deadline it returns only with a key (or throws when the input
// ends). With one it polls at least once, so bytes already sent are seen even
// when the deadline has passed. After a hang-up even keys already typed are
// not given out: whatever they chose, no one is there to see it done.
bool TerminalKeyboard::waitUntil(std::optional<TimePoint> deadline) {
  if (beforeRead_) {
    if (beforeRead_(!deadline || *deadline > clock_.now())) {
      beforeRead_ = nullptr;
    } else {
      // The terminal's answer is still on its way (only a look that must
      // not wait leaves it so): what comes meanwhile is the answer reader's
      // to take, or the rest of the answer would be read here as keys.
      settleEscape();
      return !keys_.empty();
    }
  }
  for (;;) {
    if (terminal_signals::HungUp()) throw TerminalInputClosed();
    settleEscape();
    if (!keys_.empty()) return true;
    bool expired = deadline && clock_.now() >= *deadline;
    pollOnce(waitEnd(deadline));
    if (terminal_signals::HungUp()) throw TerminalInputClosed();
    if (!keys_.empty()) return true;
    if (expired) {
      settleEscape();
      return !keys_.empty();
    }
  }
}

// Until the deadline, but no longer than the held-back ESC needs to become
// the Esc key.
std::optional<Clock::TimePoint> TerminalKeyboard::waitEnd(std::optional<TimePoint> deadline) const {
  if (!decoder_.hasPending()) return deadline;
  TimePoint escape = lastInput_ + kEscDelay;
  return deadline ? std::min(*deadline, escape) : escape;
}

void TerminalKeyboard::pollOnce(std::optional<TimePoint> until) {
  pollfd fds[2] = {{fd_, POLLIN, 0}, {resizeFd_, POLLIN, 0}};
  if (clock_.waitForInput(fds, 2, until) <= 0) return;  // timeout, or EINTR: the caller loops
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
  takeInput(std::string_view(buffer, static_cast<std::size_t>(n)));
}

void TerminalKeyboard::takeInput(std::string_view bytes) {
  if (bytes.empty()) return;
  lastInput_ = clock_.now();
  decoder_.feed(bytes);
  decode(false);
}

// Ctrl-C is how a Linux user asks to get out; no menu gives its byte a
// meaning, so it reads as Esc (the terminal's own Ctrl-C, a signal, is off
// while the menus hold the terminal, and back for every command).
void TerminalKeyboard::decode(bool idle) {
  if (mouseArea_) decoder_.setMouseArea(mouseArea_());
  while (auto key = decoder_.next(idle)) take(*key);
  for (std::string& standIn : decoder_.takeStandIns()) standIns_.push_back(std::move(standIn));
}

void TerminalKeyboard::take(KeyCode key) {
  if (key == kControlZ && onStop_) {
    onStop_();
    return;
  }
  if (key == key::kMouse) {
    if (!mouseWanted_) return;
    mice_.push_back(decoder_.mouse());
  }
  keys_.push_back(key == kControlC ? key::kEsc : key);
}

// Bytes held back (a lone ESC, a half sequence) are decoded for what they are
// once the input has been silent long enough.
void TerminalKeyboard::settleEscape() {
  if (decoder_.hasPending() && clock_.now() >= lastInput_ + kEscDelay) decode(true);
}

}  // namespace td
