#pragma once
// The keyboard of a real terminal: raw bytes from a file descriptor (normally
// stdin, set to raw mode by the display), decoded by KeyDecoder; Ctrl-C reads
// as Esc. While it waits it also watches for the terminal being resized and
// calls the resize handler it was given, so the display can redraw outside
// the signal handler. Ctrl-Z is not a key: with a stop handler set it calls
// that (the session stops the program there), so no menu ever reads its 26.
// Mouse reports are mapped onto the screen where the display says it stands,
// and kept only while mouse events are wanted (keyboard.h).
// The input ends at its end of file, on a read error (a hung-up terminal
// answers EIO), or once a watched SIGHUP came (terminal_signals::WatchHangUp).
// Its waits run on the clock it is given.
#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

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
  // Called from inside the waits when Ctrl-Z is typed.
  void setStopHandler(std::function<void()> handler) { onStop_ = std::move(handler); }
  // Called before the keyboard reads the terminal's input, until it answers
  // true (then never again); `mayWait` is false for a look that must not
  // wait (keyWaiting()).
  void setBeforeRead(std::function<bool(bool mayWait)> hook) { beforeRead_ = std::move(hook); }
  // Asked, as mouse reports come, where the screen stands on the terminal.
  void setMouseArea(std::function<MouseArea()> area) { mouseArea_ = std::move(area); }
  // Bytes of the terminal's input read elsewhere (keys typed while the
  // terminal was asked something), to be decoded first.
  void takeInput(std::string_view bytes);
  // The keys of the terminal's own description (terminfo_keys.h).
  void addKeySequences(const std::vector<KeySequence>& sequences) { decoder_.addSequences(sequences); }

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
  void take(KeyCode key);

  std::deque<KeyCode> keys_;
  std::deque<MouseEvent> mice_;  // one for each kMouse in keys_, in order
  TimePoint lastInput_{};
  std::function<void()> onResize_;
  std::function<void()> onStop_;
  std::function<bool(bool)> beforeRead_;
  std::function<MouseArea()> mouseArea_;
};

}  // namespace td
