#include "platform/process/terminal_modes.h"

#include <termios.h>
#include <unistd.h>

namespace td {

struct TerminalModes::Saved {
  termios modes;
};

TerminalModes::TerminalModes() {
  termios modes;
  if (isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &modes) == 0) saved_ = std::make_unique<Saved>(Saved{modes});
}

TerminalModes::~TerminalModes() = default;

void TerminalModes::restore(std::string_view screenReset) const {
  if (!saved_) return;
  tcsetattr(STDIN_FILENO, TCSADRAIN, &saved_->modes);
  if (isatty(STDOUT_FILENO)) {
    ssize_t ignored = ::write(STDOUT_FILENO, screenReset.data(), screenReset.size());
    (void)ignored;
  }
}

}  // namespace td
