#pragma once
// The machine the program believes it runs on: text screen, keyboard,
// speaker, memory figures, DOS disk and command interpreter. Everything above
// the platform reaches the machine through this one object.
#include <functional>
#include <string>

#include "platform/dos/dos_disk.h"
#include "platform/interpreter/command_interpreter.h"
#include "platform/machine_services.h"
#include "platform/terminal/clock.h"
#include "platform/terminal/display.h"
#include "platform/terminal/keyboard.h"
#include "platform/terminal/text_console.h"
#include "platform/terminal/text_screen.h"

namespace td {

class Machine {
 public:
  Machine(Display& display, Keyboard& keyboard, Speaker& speaker, MemoryReporter& memory, DosDisk& disk,
          CommandInterpreter& interpreter)
      : display(display), keyboard(keyboard), speaker(speaker), memory(memory), disk(disk), interpreter(interpreter) {}

  // Flush on wait: the screen is shown before every wait for a key.
  KeyCode readKey() {
    display.present(screen);
    return keyboard.readKey();
  }
  bool keyWaiting() { return keyboard.keyWaiting(); }
  // Pauses up to `milliseconds`; a key ends the pause early and stays in the
  // buffer.
  void pause(int milliseconds) {
    display.present(screen);
    keyboard.waitForKey(milliseconds);
  }

  // Runs one command line through the interpreter; afterwards the screen
  // takes the terminal back if the command used it.
  void runCommandLine(const std::string& line) {
    interpreter.runLine(line);
    if (afterCommand) afterCommand();
  }

  TextScreen screen;
  TextConsole console{screen};
  Display& display;
  Keyboard& keyboard;
  Speaker& speaker;
  MemoryReporter& memory;
  DosDisk& disk;
  CommandInterpreter& interpreter;
  std::function<void()> afterCommand;
  // TarnDeck's data folder on the host ($XDG_DATA_HOME/tarndeck), where an
  // engine that is given its files keeps a game's saves; empty when unknown.
  std::string dataFolder;
  // What time it is for the menus (a double click is two presses close in
  // time); a test puts its own clock here.
  Clock* clock = &HostClock::Instance();
};

}  // namespace td
