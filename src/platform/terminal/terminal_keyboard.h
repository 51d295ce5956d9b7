#pragma once
// The keyboard of a real terminal: raw bytes from a file descriptor (normally
// stdin, set to raw mode by the display), decoded by KeyDecoder; Ctrl-C reads
// as Esc. While it waits it also watches for the terminal being resized and
// calls the resize handler it was given, so the display can redraw outside
// the signal handler.
// The input ends at its end of file, on a read error (a hung-up terminal
// answers EIO), or once a watched SIGHUP came (terminal_signals::WatchHangUp).
// Its waits run on the clock it is given.
#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>

#include "platform/terminal/clock.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/keyboard.h"

namespace td {

class TerminalKeyboard : public Keyboard {
 public:
  // How long the input must stay silent before a lone ESC counts as the Esc
  // key rather than the start of a sequence.
  static constexpr std::chrono::milliseconds kEscDelay{25};

  explicit TerminalKeyboard(int inputFd = 0, Clock& clock = HostClock::Instance());

  // Called from inside the waits whenever the terminal was resized.
  void setResizeHandler(std::function<void()> handler) { onResize_ = std::move(handler); }

  bool keyWaiting() override;
  KeyCode readKey() override;
  bool waitForKey(int milliseconds) override;

 private:
  using TimePoint = Clock::TimePoint;

  bool waitUntil(std::optional<TimePoint> deadline);
  std::optional<TimePoint> waitEnd(std::optional<TimePoint> deadline) const;
  void pollOnce(std::optional<TimePoint> until);
  void readInput();
  void decode(bool idle);
  void settleEscape();

  int fd_;
  int resizeFd_;
  Clock& clock_;
  KeyDecoder decoder_;
  std::deque<KeyCode> keys_;
  TimePoint lastInput_{};
  std::function<void()> onResize_;
};

}  // namespace td
