#include "platform/terminal/terminal_session.h"

namespace td {

TerminalSession::TerminalSession(int inputFd, int outputFd)
    : display(inputFd, outputFd), keyboard(inputFd), speaker(display) {
  keyboard.setResizeHandler([this] { display.handleResize(); });
}

}  // namespace td
