#pragma once
// The whole menu program in-process: a headless screen, scripted keys, a
// temporary C: drive, and an interpreter whose programs are only recorded.
// The program folder is C:\TD.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/interpreter/command_interpreter.h"
#include "platform/interpreter/process_runner.h"
#include "platform/machine.h"
#include "program/run.h"
#include "support/temp_folder.h"

namespace td::test {

// The interpreter's terminal in a test: collects what it writes and answers
// key waits from its own script (0 = time-out when it runs out).
class RecordingConsole : public InterpreterConsole {
 public:
  void write(const std::string& text) override { output += text; }
  void clearScreen() override { ++clears; }
  KeyCode readKey() override;
  KeyCode readKeyWithin(int milliseconds) override;
  std::string output;
  std::vector<KeyCode> keys;
  int clears = 0;
};

// The program's scripted keys. A ToEntry() key is answered when the program
// waits: `step` looks at the screen and answers Up or Down towards the
// entry, again at every wait until the highlight is on it (0).
class ProgramKeyboard : public ScriptedKeyboard {
 public:
  KeyCode readKey() override;
  std::function<KeyCode(const std::string& title)> step;

 private:
  std::optional<std::string> seeking_;
  int moves_ = 0;
};

class HeadlessProgram {
 public:
  HeadlessProgram();

  // Writes a file of the program folder; `lines` are joined with CR LF and
  // the last one ends with CR LF too.
  void writeProgramFile(const std::string& name, const std::vector<std::string>& lines) const;
  void writeProgramBytes(const std::string& name, const std::string& bytes) const;
  std::string programFile(const std::string& name) const { return folder.read("TD/" + name); }
  bool hasProgramFile(const std::string& name) const { return folder.exists("TD/" + name); }
  // A usable installation: colours, flag file and a main menu of `lines`.
  void install(const std::vector<std::string>& mainMenuLines);

  // Runs the program with an argument (the hand-off byte added when `handOff`).
  int run(const std::string& argument, bool handOff = true);
  // Pushes `keys` and runs: true when the run ended, false when the keys ran out first.
  bool runKeys(const std::string& argument, const std::vector<KeyCode>& keys);

  std::string row(int r) const { return machine.screen.rowText(r); }
  // Row text with trailing blanks removed.
  std::string trimmedRow(int r) const;
  std::uint8_t attributeAt(int r, int c) const { return machine.screen.at(r, c).attribute; }
  std::vector<std::string> commandLines() const;
  // The Up or Down key that moves the highlight of the menu frame (rows 5
  // to 23) towards the row showing `title` alone, or 0 when it is there.
  // A title shown on no row, or on several, fails the test.
  KeyCode stepToEntry(const std::string& title) const;

  // Error numbers the error screen showed, in order.
  std::vector<int> errorsShown;

  TempFolder folder;
  HeadlessDisplay display;
  ProgramKeyboard keys;
  CountingSpeaker speaker;
  FixedMemoryReporter memory;
  DosDisk disk;
  RecordingProcessRunner processes;
  RecordingConsole console;
  CommandInterpreter interpreter;
  Machine machine;
  SubMenus menus;
};

// A TARNDECK.CFG line with id, title, command and path at their columns,
// without trailing blanks when there is no path.
std::string MenuLine(const std::string& id, const std::string& title, const std::string& command = "",
                     const std::string& path = "");

}  // namespace td::test
