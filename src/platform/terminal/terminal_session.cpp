#include "platform/terminal/terminal_session.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/terminal/display_modes.h"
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
  // is drawn (or before a key is waited for, or the terminal let go): the
  // terminal answers while the program reads its files and draws. A look
  // for keys that must not wait (the start drops keys typed before it)
  // takes what of the answer has come and leaves the rest for later.
  answerFd_ = inputFd;
  answerDeadline_ = std::chrono::steady_clock::now() + keyboard_protocol::kAnswerLimit;
  SendKeyboardProtocolQuery(outputFd);
  display.setStartFinisher([this] {
    settleProtocolAnswer(true);
    if (afterFirstScreen_) std::exchange(afterFirstScreen_, nullptr)();
  });
  keyboard.setBeforeRead([this](bool mayWait) { return settleProtocolAnswer(mayWait); });
}

// True once the answer is in (or given up on): the keyboard has the keys
// typed meanwhile, and the display the modes to hold.
bool TerminalSession::settleProtocolAnswer(bool mayWait) {
  if (answerSettled_) return true;
  const auto now = std::chrono::steady_clock::now();
  // The limit counts from the first look that may wait, not from the
  // question: a program slow to reach its first screen (a loaded machine)
  // has not listened for the answer yet, however long ago it asked. A
  // terminal answers the second question of the pair in any case, so the
  // wait ends with that answer.
  if (mayWait && !waitedForAnswer_) {
    waitedForAnswer_ = true;
    answerDeadline_ = std::max(answerDeadline_, now + keyboard_protocol::kAnswerLimit);
  }
  const bool answered = ReadKeyboardProtocolAnswer(answerFd_, mayWait ? answerDeadline_ : now, answer_);
  const bool givenUp = !answered && mayWait;
  keyboard.takeInput(answer_.takeTyped(givenUp));
  if (!answered && !givenUp) return false;
  answerSettled_ = true;
  std::string on;
  std::string off;
  if (answer_.answer().value_or(false)) {
    on += display_modes::kKeyboardProtocol.on;
    off += display_modes::kKeyboardProtocol.off;
  }
  if (mouse_reports::Wanted(std::getenv("TARNDECK_MOUSE"))) {
    on += display_modes::kMouseReports.on;
    off += display_modes::kMouseReports.off;
  }
  display.setHeldModes(on, off);
  return true;
}

}  // namespace td
