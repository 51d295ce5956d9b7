#include "platform/interpreter/terminal_interpreter_console.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "platform/terminal/cp437.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/terminal_keyboard.h"
#include "platform/terminal/terminal_signals.h"

namespace td {
namespace {

void WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

// Raw mode for the time of one wait; the old modes come back on every way out.
class RawMode {
 public:
  explicit RawMode(int fd) : fd_(fd) {
    if (tcgetattr(fd_, &saved_) != 0) return;
    termios raw = saved_;
    raw.c_lflag &= ~(ICANON | ECHO | ISIG | IEXTEN);
    raw.c_iflag &= ~(IXON | ICRNL);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    active_ = tcsetattr(fd_, TCSANOW, &raw) == 0;
  }
  ~RawMode() {
    if (active_) tcsetattr(fd_, TCSANOW, &saved_);
  }

 private:
  int fd_;
  termios saved_{};
  bool active_ = false;
};

}  // namespace

void TerminalInterpreterConsole::write(const std::string& text) {
  std::string out;
  for (unsigned char ch : text) {
    if (ch < 128) {
      out.push_back(static_cast<char>(ch));
    } else {
      out += cp437::ToUtf8(ch);
    }
  }
  WriteAll(outputFd_, out);
}

void TerminalInterpreterConsole::clearScreen() { WriteAll(outputFd_, "\x1b[H\x1b[2J"); }

KeyCode TerminalInterpreterConsole::readKey() { return waitForKey(-1); }

KeyCode TerminalInterpreterConsole::readKeyWithin(int milliseconds) { return waitForKey(milliseconds); }

KeyCode TerminalInterpreterConsole::waitForKey(int milliseconds) {
  RawMode raw(inputFd_);
  KeyDecoder decoder;
  std::optional<Clock::TimePoint> deadline;
  if (milliseconds >= 0) deadline = clock_.now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    // In a program that watches hang-ups, one ends the wait as the end of
    // the input does (the signal breaks the poll below).
    if (terminal_signals::HungUp()) return 0;
    if (auto key = decoder.next(false)) return *key;
    std::optional<Clock::TimePoint> until = deadline;
    if (decoder.hasPending()) {
      // The rest of an escape sequence, or a lone Esc.
      until = clock_.now() + TerminalKeyboard::kEscDelay;
    } else if (deadline && clock_.now() >= *deadline) {
      return 0;
    }
    pollfd fds{inputFd_, POLLIN, 0};
    int ready = clock_.waitForInput(&fds, 1, until);
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) {
      if (decoder.hasPending()) {
        if (auto key = decoder.next(true)) return *key;
      }
      continue;
    }
    char buffer[64];
    ssize_t n = ::read(inputFd_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return 0;  // the terminal went away: nothing will come
    decoder.feed(std::string_view(buffer, static_cast<std::size_t>(n)));
  }
}

}  // namespace td
