#pragma once
// The interpreter's console on a real terminal: text to a descriptor
// (code page 437 bytes above 127 shown as their Unicode glyphs), and keys
// read in raw mode for pause and choice, the terminal's modes put back
// after each wait. Its waits run on the clock it is given.
#include "platform/interpreter/command_interpreter.h"
#include "platform/terminal/clock.h"

namespace td {

class TerminalInterpreterConsole : public InterpreterConsole {
 public:
  explicit TerminalInterpreterConsole(int inputFd = 0, int outputFd = 1, Clock& clock = HostClock::Instance())
      : inputFd_(inputFd), outputFd_(outputFd), clock_(clock) {}

  void write(const std::string& text) override;
  void clearScreen() override;
  KeyCode readKey() override;
  KeyCode readKeyWithin(int milliseconds) override;

 private:
  // Waits up to `milliseconds` (-1: for ever); 0 when the time ran out,
  // the input ended or a watched hang-up came (terminal_signals).
  KeyCode waitForKey(int milliseconds);

  int inputFd_;
  int outputFd_;
  Clock& clock_;
};

}  // namespace td
