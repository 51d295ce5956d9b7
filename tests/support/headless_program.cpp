/*
 * Runs the menu program against a temporary drive, with scripted keys in place of a keyboard and
 * recorders in place of a console and processes. A script may hold markers that name a menu entry;
 * each is turned into arrow keys while the program waits, by looking at the rows then on the
 * screen. A run ends by itself or by the exception thrown when the script is empty.
 */
#include "support/headless_program.h"

#include <map>
#include <stdexcept>

#include "install/file_names.h"
#include "install/menu_columns.h"
#include "program/startup.h"
#include "support/keys.h"

namespace td::test {

KeyCode RecordingConsole::readKey() {
  if (keys.empty()) throw KeysExhausted();
  KeyCode key = keys.front();
  keys.erase(keys.begin());
  return key;
}

// An empty script counts as a time-out here, while readKey() throws, since a wait without a limit
// would never end.
KeyCode RecordingConsole::readKeyWithin(int) {
  if (keys.empty()) return 0;
  return readKey();
}

// Answers one key for each call. For a marker whose entry is two rows below, two calls give Down;
// the third finds the highlight in place, forgets the title and goes on to the next scripted key
// within the same call.
KeyCode ProgramKeyboard::readKey() {
  // A menu that does not follow the moves would be walked for ever.
  constexpr int kMostMoves = 200;
  for (;;) {
    if (seeking_) {
      if (KeyCode move = step(*seeking_)) {
        if (++moves_ > kMostMoves) throw std::logic_error("the highlight does not reach \"" + *seeking_ + "\"");
        ++keysRead;
        return move;
      }
      seeking_.reset();
    }
    const KeyCode key = ScriptedKeyboard::readKey();
    std::optional<std::string> title = EntryTitleOf(key);
    if (!title) return key;
    // The marker itself is no key press; the arrows it leads to are counted one by one instead.
    --keysRead;
    seeking_ = std::move(title);
    moves_ = 0;
  }
}

namespace {

// The text of a menu-frame row between its borders, without blanks around it.
std::string FrameText(const std::string& row) {
  // Leaves out two characters at each end of an 80-column row. The result is compared whole, so a
  // title that is only part of a row's text does not match.
  const std::string inside = row.substr(2, 76);
  const std::size_t first = inside.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  return inside.substr(first, inside.find_last_not_of(' ') - first + 1);
}

InterpreterSettings TestSettings() {
  InterpreterSettings settings;
  settings.shell = "/bin/sh";
  settings.dosRunner = "dosbox";
  return settings;
}

}  // namespace

// The comma expression creates TD before the disk is given its path. The disk, the interpreter and
// the machine use members declared before them, so the order in the class matters.
HeadlessProgram::HeadlessProgram()
    : disk({{'C', folder.path()}}, (folder.makeFolder("TD"), folder.at("TD"))),
      interpreter(disk, processes, console, TestSettings()),
      machine(display, keys, speaker, memory, disk, interpreter) {
  keys.step = [this](const std::string& title) { return stepToEntry(title); };
}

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

// Only the end of the script becomes false. The errors of a failed walk to an entry pass through
// to the test.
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

// Finds the title's row, then the highlighted row, and answers one step from the second towards
// the first. With the highlight on row 7 and the title on row 10 it answers Down at three waits
// and then 0.
KeyCode HeadlessProgram::stepToEntry(const std::string& title) const {
  constexpr int kTop = 5;
  constexpr int kBottom = 23;
  int target = 0;
  for (int r = kTop; r <= kBottom; ++r) {
    if (FrameText(row(r)) != title) continue;
    if (target != 0) throw std::logic_error("\"" + title + "\" is shown on two rows");
    target = r;
  }
  if (target == 0) throw std::logic_error("\"" + title + "\" is shown on no row of the menu");
  // The highlight is the one row whose colour where the title starts is
  // unlike the other rows' (the frame's blank rows are in the menu colour).
  const int column = static_cast<int>(row(target).find(title)) + 1;
  std::map<std::uint8_t, std::vector<int>> rowsByColour;
  for (int r = kTop; r <= kBottom; ++r) rowsByColour[attributeAt(r, column)].push_back(r);
  int marked = 0;
  // Of the 19 rows, 18 must share one colour and one differ. With a third colour in the column no
  // row is taken as marked, and the walk fails rather than guess.
  for (const auto& [colour, rows] : rowsByColour)
    if (rows.size() == 1 && rowsByColour.size() == 2) marked = rows.front();
  if (marked == 0) throw std::logic_error("no highlighted row in the column of \"" + title + "\"");
  if (marked == target) return 0;
  return marked < target ? key::kDown : key::kUp;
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
  // Trimming takes blanks from the right end only, so a blank id keeps the title at its column.
  return path.empty() ? RightTrimmed(line) : line;
}

}  // namespace td::test
