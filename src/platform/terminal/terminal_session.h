#pragma once
// The real terminal as the machine's display, keyboard and speaker, wired
// together: the keyboard's waits redraw the display when the terminal is
// resized, and Ctrl-Z stops the program as a shell job (TerminalDisplay::
// stopJob). At start the keyboard learns the keys of the terminal's own
// description, and the terminal is asked whether it speaks the progressive
// keyboard protocol (keyboard_protocol.h), its answer read once the first
// screen is drawn (the terminal answers while the program starts); where it
// does, the program holds its disambiguate mode, so Esc is the key at once.
// xterm mouse reports (buttons, wheel, in the SGR form) are held too, mapped
// onto the screen where it stands, unless TARNDECK_MOUSE is 0. main() makes
// one of these and hands its parts to the Machine.
#include <chrono>
#include <functional>
#include <string_view>
#include <utility>

#include "platform/terminal/keyboard_protocol.h"
#include "platform/terminal/terminal_display.h"
#include "platform/terminal/terminal_keyboard.h"

namespace td {

namespace mouse_reports {
// Whether the TARNDECK_MOUSE setting (null when unset) lets mouse reports on.
bool Wanted(const char* setting);
}  // namespace mouse_reports

class TerminalSession {
 public:
  TerminalSession(int inputFd = 0, int outputFd = 1);
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // False when there is no usable terminal on the descriptors.
  bool active() const { return display.active(); }
  // Work that can wait, run once the first screen is out and the terminal's
  // answer read, out of the way of the start.
  void setAfterFirstScreen(std::function<void()> work) { afterFirstScreen_ = std::move(work); }

  // The display comes first: it sets the terminal's modes before the
  // keyboard reads, and is given back last.
  TerminalDisplay display;
  TerminalKeyboard keyboard;
  TerminalSpeaker speaker;

 private:
  void takeTerminalModes(int inputFd, int outputFd);
  bool settleProtocolAnswer(bool mayWait);

  int answerFd_ = -1;
  std::chrono::steady_clock::time_point answerDeadline_;
  bool waitedForAnswer_ = false;
  ProtocolAnswerReader answer_;
  bool answerSettled_ = false;
  std::function<void()> afterFirstScreen_;
};

}  // namespace td
