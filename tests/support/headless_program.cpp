#include "support/headless_program.h"

#include "install/file_names.h"
#include "install/menu_columns.h"
#include "program/startup.h"

namespace td::test {

KeyCode RecordingConsole::readKey() {
  if (keys.empty()) throw KeysExhausted();
  KeyCode key = keys.front();
  keys.erase(keys.begin());
  return key;
}

KeyCode RecordingConsole::readKeyWithin(int) {
  if (keys.empty()) return 0;
  return readKey();
}

namespace {

InterpreterSettings TestSettings() {
  InterpreterSettings settings;
  settings.shell = "/bin/sh";
  settings.dosRunner = "dosbox";
  return settings;
}

}  // namespace

HeadlessProgram::HeadlessProgram()
    : disk({{'C', folder.path()}}, (folder.makeFolder("TD"), folder.at("TD"))),
      interpreter(disk, processes, console, TestSettings()),
      machine(display, keys, speaker, memory, disk, interpreter) {}

void HeadlessProgram::writeProgramFile(const std::string& name, const std::vector<std::string>& lines) const {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  writeProgramBytes(name, bytes);
}

void HeadlessProgram::writeProgramBytes(const std::string& name, const std::string& bytes) const {
  folder.write("TD/" + name, bytes);
}

void HeadlessProgram::install(const std::vector<std::string>& mainMenuLines) {
  writeProgramFile(install::kColourFile, {"23,31,112,2,7"});
  writeProgramFile(install::kMainFlag, {"1,1"});
  writeProgramFile(install::kMainMenuFile, mainMenuLines);
}

int HeadlessProgram::run(const std::string& argument, bool handOff) {
  return RunTarnDeck(machine, handOff ? HandOffFor(argument) : argument, menus,
                     [this](int number) { errorsShown.push_back(number); });
}

bool HeadlessProgram::runKeys(const std::string& argument, const std::vector<KeyCode>& keys) {
  this->keys.push(keys);
  try {
    run(argument);
    return true;
  } catch (const KeysExhausted&) {
    return false;
  }
}

std::string HeadlessProgram::trimmedRow(int r) const { return RightTrimmed(row(r)); }

std::vector<std::string> HeadlessProgram::commandLines() const {
  std::vector<std::string> lines;
  for (const auto& call : processes.calls) {
    std::string line;
    for (const std::string& arg : call.argv) line += (line.empty() ? "" : " ") + arg;
    lines.push_back(line);
  }
  return lines;
}

std::string MenuLine(const std::string& id, const std::string& title, const std::string& command,
                     const std::string& path) {
  using install::MenuField;
  auto put = [](std::string& line, MenuField field, const std::string& value) {
    install::WriteField(line, install::MenuFileKind::kMainMenu, field, value);
  };
  std::string line;
  put(line, MenuField::kId, FixedText(id, 3));
  put(line, MenuField::kTitle, FixedText(title, 74));
  put(line, MenuField::kCommand, FixedText(command, 46));
  put(line, MenuField::kPath, path);
  return path.empty() ? RightTrimmed(line) : line;
}

}  // namespace td::test
