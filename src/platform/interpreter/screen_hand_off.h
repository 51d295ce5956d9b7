#pragma once
// The interpreter's console while the menu program owns the terminal: the
// display hands the terminal over only when a command actually uses it (a
// drive change does not), and takes it back when the command line is done.
// A command that only printed messages (a browser that could not be found)
// waits for a key first, so its message can be read before the menu returns.
// A command started on a screen the program has just cleared (the shell on
// s, in the menu colour) finds the terminal cleared in that colour; any
// other gets it cleared in the terminal's own colours.
#include "platform/interpreter/command_interpreter.h"
#include "platform/terminal/display.h"
#include "platform/terminal/text_screen.h"

namespace td {

class ScreenHandOffConsole : public InterpreterConsole {
 public:
  ScreenHandOffConsole(Display& display, InterpreterConsole& terminal) : display_(display), terminal_(terminal) {}

  void write(const std::string& text) override;
  void clearScreen() override;
  KeyCode readKey() override;
  KeyCode readKeyWithin(int milliseconds) override;
  void beforeProgram() override;
  void afterProgram() override;

  // Called after each command line.
  void finish();

  // The screen the program draws on, looked at when a command takes the
  // terminal; without one the terminal is cleared in its own colours.
  void setScreen(const TextScreen* screen) { screen_ = screen; }

  static constexpr const char* kReturnPrompt = "Press any key to return to TarnDeck . . .";

 private:
  void takeTerminal();

  Display& display_;
  InterpreterConsole& terminal_;
  const TextScreen* screen_ = nullptr;
  bool taken_ = false;
  bool wroteText_ = false;
  bool ranProgram_ = false;
};

}  // namespace td
