#pragma once
// The real terminal as the machine's display, keyboard and speaker, wired
// together: the keyboard's waits redraw the display when the terminal is
// resized. main() makes one of these and hands its parts to the Machine.
#include "platform/terminal/terminal_display.h"
#include "platform/terminal/terminal_keyboard.h"

namespace td {

class TerminalSession {
 public:
  TerminalSession(int inputFd = 0, int outputFd = 1);
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // False when there is no usable terminal on the descriptors.
  bool active() const { return display.active(); }

  // The display comes first: it sets the terminal's modes before the
  // keyboard reads, and is given back last.
  TerminalDisplay display;
  TerminalKeyboard keyboard;
  TerminalSpeaker speaker;
};

}  // namespace td
