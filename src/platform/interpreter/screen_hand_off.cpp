/*
 * Puts a lazy hand-over in front of the real console: the first call that needs the terminal
 * suspends the display, later ones pass straight through, and finish() resumes it after the
 * command line.
 */
#include "platform/interpreter/screen_hand_off.h"

namespace td {

void ScreenHandOffConsole::takeTerminal() {
  if (taken_) return;
  display_.suspend();
  if (screen_ != nullptr) {
    if (std::optional<std::uint8_t> attribute = screen_->clearedIn()) display_.clearSuspendedIn(*attribute);
  }
  taken_ = true;
}

void ScreenHandOffConsole::write(const std::string& text) {
  takeTerminal();
  wroteText_ = true;
  terminal_.write(text);
}

void ScreenHandOffConsole::clearScreen() {
  takeTerminal();
  terminal_.clearScreen();
}

KeyCode ScreenHandOffConsole::readKey() {
  takeTerminal();
  return terminal_.readKey();
}

KeyCode ScreenHandOffConsole::readKeyWithin(int milliseconds) {
  takeTerminal();
  return terminal_.readKeyWithin(milliseconds);
}

void ScreenHandOffConsole::beforeProgram() {
  takeTerminal();
  ranProgram_ = true;
  terminal_.beforeProgram();
}

void ScreenHandOffConsole::afterProgram() { terminal_.afterProgram(); }

void ScreenHandOffConsole::finish() {
  if (!taken_) return;
  // Text followed by a program brings no prompt: runShell() writes its line and then starts the
  // shell, so both flags are set and the display resumes at once.
  if (wroteText_ && !ranProgram_) {
    terminal_.write(std::string("\r\n") + kReturnPrompt);
    terminal_.readKey();
  }
  display_.resume();
  taken_ = wroteText_ = ranProgram_ = false;
}

}  // namespace td
