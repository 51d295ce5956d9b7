#include "platform/process/terminal_modes.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace td {

namespace {

// Whether the terminal's foreground is a process group that no longer has
// a process: a game given the terminal and killed with the tarn that gave
// it leaves it so, and no one would ever take the terminal back.
bool ForegroundIsGone() {
  const pid_t foreground = tcgetpgrp(STDIN_FILENO);
  return foreground > 0 && kill(-foreground, 0) != 0 && errno == ESRCH;
}

}  // namespace

void SetSaneTerminalModes() {
  termios modes;
  if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &modes) != 0) return;
  // A terminal changed from the background is held back (SIGTTOU) by the
  // kernel; without the foreground, only a terminal no one holds is taken.
  sigset_t ttou;
  sigset_t before;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  sigprocmask(SIG_BLOCK, &ttou, &before);
  if (tcgetpgrp(STDIN_FILENO) != getpgrp() && ForegroundIsGone()) tcsetpgrp(STDIN_FILENO, getpgrp());
  if (tcgetpgrp(STDIN_FILENO) == getpgrp()) {
    termios sane = modes;
    sane.c_oflag |= OPOST | ONLCR;
    sane.c_oflag &= ~static_cast<tcflag_t>(OCRNL | ONOCR | ONLRET);
    sane.c_iflag |= ICRNL;
    sane.c_iflag &= ~static_cast<tcflag_t>(INLCR | IGNCR);
    sane.c_lflag |= ICANON | ECHO | ECHOE | ECHOK | ISIG | IEXTEN;
    if (sane.c_oflag != modes.c_oflag || sane.c_iflag != modes.c_iflag || sane.c_lflag != modes.c_lflag)
      tcsetattr(STDIN_FILENO, TCSADRAIN, &sane);
  }
  sigprocmask(SIG_SETMASK, &before, nullptr);
}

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
