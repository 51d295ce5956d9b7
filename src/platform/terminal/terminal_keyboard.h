#pragma once
// The keyboard of a real terminal: raw bytes from a file descriptor (normally
// stdin, set to raw mode by the display), decoded by KeyDecoder. While it
// waits it also watches for the terminal being resized and calls the resize
// handler it was given, so the display can redraw outside the signal handler.
#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>

#include "platform/terminal/key_decoder.h"
#include "platform/terminal/keyboard.h"

namespace td {

// Thrown when the input reaches its end (the terminal went away): no key
// will ever come, and waiting on would hang.
struct TerminalInputClosed : std::runtime_error {
  TerminalInputClosed() : std::runtime_error("terminal input closed") {}
};

class TerminalKeyboard : public Keyboard {
 public:
  // How long the input must stay silent before a lone ESC counts as the Esc
  // key rather than the start of a sequence.
  static constexpr std::chrono::milliseconds kEscDelay{25};

  explicit TerminalKeyboard(int inputFd = 0);

  // Called from inside the waits whenever the terminal was resized.
  void setResizeHandler(std::function<void()> handler) { onResize_ = std::move(handler); }

  bool keyWaiting() override;
  KeyCode readKey() override;
  bool waitForKey(int milliseconds) override;

 private:
  using Clock = std::chrono::steady_clock;

  bool waitUntil(std::optional<Clock::time_point> deadline);
  int pollTimeout(std::optional<Clock::time_point> deadline) const;
  void pollOnce(int timeoutMs);
  void readInput();
  void decode(bool idle);
  void settleEscape();

  int fd_;
  int resizeFd_;
  KeyDecoder decoder_;
  std::deque<KeyCode> keys_;
  Clock::time_point lastInput_{};
  std::function<void()> onResize_;
};

}  // namespace td
