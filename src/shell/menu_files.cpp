#include "shell/menu_files.h"

#include "platform/dos/dos_errors.h"
#include "shell/text_records.h"

namespace td {
namespace {

std::string UpperCase(std::string text) {
  for (char& ch : text)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return text;
}

// Storing into a row past the table raises error 9 once per field stored;
// answers whether the row exists.
bool RowExists(Run& run, int row, int capacity, int fields) {
  if (row <= capacity) return true;
  for (int i = 0; i < fields; ++i) run.toolkit.raise(dos_error::kSubscriptOutOfRange);
  return false;
}

// Reads every line of a file into `takeLine`; the loop ends at the end of
// the file, and at once when the open failed.
template <typename TakeLine>
void ForEachLine(Run& run, const std::string& name, TakeLine takeLine) {
  DosFile file(run.toolkit);
  file.openForInput(name);
  while (!file.atEnd()) {
    std::string line;
    LineInput(file, line);
    if (line.size() > 256) line.resize(256);
    takeLine(line);
  }
  file.close();
}

void ReadList(Run& run, MenuList& list, const std::string& name, bool withExtension) {
  int counter = 0;
  ForEachLine(run, name, [&](const std::string& line) {
    ++counter;
    if (!RowExists(run, counter, list.capacity(), withExtension ? 3 : 2)) return;
    MenuEntry& entry = list.at(counter);
    entry.id = FixedText(Columns(line, 1, 3), 3);
    entry.title = FixedText(RightTrimmed(Columns(line, 5, 74)), 74);
    if (withExtension) entry.extension = RightTrimmed(Columns(line, 80, 32));
  });
  list.count = std::min(counter, list.capacity());
}

void ReadAddons(Run& run) {
  MenuList& list = run.addons;
  int counter = 0;
  ForEachLine(run, "ADDON.CFG", [&](const std::string& line) {
    ++counter;
    if (!RowExists(run, counter, list.capacity(), 5)) return;
    MenuEntry& entry = list.at(counter);
    entry.title = FixedText(RightTrimmed(Columns(line, 1, 74)), 74);
    entry.command = RightTrimmed(Columns(line, 76, 46));
    entry.path = RightTrimmed(Columns(line, 123, 132));
    entry.drive = FixedText(Columns(line, 123, 2), 2);
    entry.delay = FixedText(Columns(line, 255, 2), 2);
  });
  list.count = std::min(counter, list.capacity());
}

}  // namespace

std::string Columns(const std::string& line, int from, int width) {
  if (from - 1 >= static_cast<int>(line.size())) return std::string();
  return line.substr(from - 1, width);
}

void ReadMainMenu(Run& run) {
  int counter = 0;
  ForEachLine(run, "TARNDECK.CFG", [&](const std::string& line) {
    if (line.empty()) return;
    const std::string id = FixedText(UpperCase(Columns(line, 1, 3)), 3);
    const std::string path = RightTrimmed(Columns(line, 127, 128));
    const std::string drive = FixedText(Columns(line, 127, 2), 2);
    const std::string title = RightTrimmed(Columns(line, 5, 74));
    const std::string command = RightTrimmed(Columns(line, 80, 46));
    if (id == "TXT") {
      run.state.browserDirectory = path.empty() ? path : path + "\\";
      run.state.browserProgram = command;
      run.state.browserSwitches = title;
      return;
    }
    if (id == "BAT") {
      run.state.mainMenuTitle = title;
      return;
    }
    if (id == "REM") return;
    ++counter;
    if (IsGameId(id)) run.games[id] = GameSettings{drive, path, command};
    if (!RowExists(run, counter, kMainMenuRows, 2)) return;
    run.mainMenu[counter - 1] = MainMenuItem{id, FixedText(title, 74)};
  });
  run.state.mainItemCount = static_cast<std::int16_t>(std::min(counter, kMainMenuRows));
}

void LoadLists(Run& run) {
  RunState& state = run.state;
  if (state.currentId == "ADD") {
    ReadAddons(run);
  } else {
    ReadList(run, run.graphics, "GRAPHICS." + state.currentId, false);
    ReadList(run, run.levels, "LEVELS." + state.currentId, true);
  }
  if (IsGameId(state.currentId)) {
    const GameSettings& game = run.games[state.currentId];
    state.launchCommand = game.command;
    state.launchPath = game.path;
    state.launchDrive = game.drive;
  }
}

}  // namespace td
