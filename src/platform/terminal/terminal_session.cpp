#include "platform/terminal/terminal_session.h"

#include <chrono>
#include <cstdlib>
#include <string>

#include "platform/terminal/keyboard_protocol.h"
#include "platform/terminal/terminfo_keys.h"

namespace td {

bool mouse_reports::Wanted(const char* setting) { return setting == nullptr || std::string_view(setting) != "0"; }

TerminalSession::TerminalSession(int inputFd, int outputFd)
    : display(inputFd, outputFd), keyboard(inputFd), speaker(display) {
  keyboard.setResizeHandler([this] { display.handleResize(); });
  if (active()) takeTerminalModes(inputFd, outputFd);
}

// Only a description TERM named has keys worth reading: the vt100 one
// curses falls back to would turn Alt+T and its like into function keys on
// a terminal that is not a vt100.
void TerminalSession::takeTerminalModes(int inputFd, int outputFd) {
  if (display.describedByTerm()) keyboard.addKeySequences(TerminfoKeysOfCurrentTerminal());
  keyboard.setStopHandler([this] { display.stopJob(); });
  keyboard.setMouseArea([this] {
    const TerminalDisplay::Placement& at = display.placement();
    return MouseArea{at.top, at.left, at.fits ? at.rows : 0};
  });
  // The question goes out now and its answer is read once the first screen
  // is drawn (or before the first key is read, or the terminal let go): the
  // terminal answers while the program reads its files and draws.
  SendKeyboardProtocolQuery(outputFd);
  const auto deadline = std::chrono::steady_clock::now() + keyboard_protocol::kAnswerLimit;
  display.setStartFinisher([this, inputFd, deadline] {
    std::string typed;
    const bool protocol = AwaitKeyboardProtocolAnswer(inputFd, deadline, typed);
    keyboard.takeInput(typed);
    std::string on;
    std::string off;
    if (protocol) {
      on += keyboard_protocol::kPush;
      off += keyboard_protocol::kPop;
    }
    if (mouse_reports::Wanted(std::getenv("TARNDECK_MOUSE"))) {
      on += mouse_reports::kOn;
      off += mouse_reports::kOff;
    }
    display.setHeldModes(on, off);
  });
  keyboard.setBeforeFirstRead([this] { display.finishStart(); });
}

}  // namespace td
