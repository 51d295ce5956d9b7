#include "platform/process/terminal_modes.h"

#include <termios.h>
#include <unistd.h>

#include <string_view>

namespace td {

namespace {

// Leave the alternate screen, show the cursor, attributes off: what any
// terminal of the xterm kind understands, without a terminal description.
constexpr std::string_view kScreenReset = "\x1b[?1049l\x1b[?25h\x1b[0m\r\n";

}  // namespace

struct TerminalModes::Saved {
  termios modes;
};

TerminalModes::TerminalModes() {
  termios modes;
  if (isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &modes) == 0) saved_ = std::make_unique<Saved>(Saved{modes});
}

TerminalModes::~TerminalModes() = default;

void TerminalModes::restore() const {
  if (!saved_) return;
  tcsetattr(STDIN_FILENO, TCSADRAIN, &saved_->modes);
  if (isatty(STDOUT_FILENO)) {
    ssize_t ignored = ::write(STDOUT_FILENO, kScreenReset.data(), kScreenReset.size());
    (void)ignored;
  }
}

}  // namespace td
