#pragma once
// The interpreter's console while the menu program owns the terminal: the
// display hands the terminal over only when a command actually uses it (a
// drive change does not), and takes it back when the command line is done.
// A command that only printed messages (a browser that could not be found)
// waits for a key first, so its message can be read before the menu returns.
#include "platform/interpreter/command_interpreter.h"
#include "platform/terminal/display.h"

namespace td {

class ScreenHandOffConsole : public InterpreterConsole {
 public:
  ScreenHandOffConsole(Display& display, InterpreterConsole& terminal)
      : display_(display), terminal_(terminal) {}

  void write(const std::string& text) override;
  void clearScreen() override;
  KeyCode readKey() override;
  KeyCode readKeyWithin(int milliseconds) override;
  void beforeProgram() override;
  void afterProgram() override;

  // Called after each command line.
  void finish();

  static constexpr const char* kReturnPrompt = "Press any key to return to TarnDeck . . .";

 private:
  void takeTerminal();

  Display& display_;
  InterpreterConsole& terminal_;
  bool taken_ = false;
  bool wroteText_ = false;
  bool ranProgram_ = false;
};

}  // namespace td
