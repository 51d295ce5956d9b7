/*
 * Fills the run's tables from the menu text files, one line at a time, through a shared reader
 * that hands each line to a callback. The main menu file supplies the items and also the title,
 * the browser settings and the launch settings per game. LoadLists later copies those launch
 * settings into the run state, so ReadMainMenu has to come before it. Lines beyond a table's
 * capacity are reported and dropped.
 */
#include "shell/menu_files.h"

#include "install/file_names.h"
#include "install/game_ids.h"
#include "install/menu_columns.h"
#include "platform/dos/dos_errors.h"
#include "shell/text_records.h"

namespace td {
namespace {

using install::MenuField;
using install::MenuFileKind;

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
    // Cut before the callback sees it, so the field readers never get a line wider than the menu
    // format.
    if (line.size() > install::kMenuLineWidth) line.resize(install::kMenuLineWidth);
    takeLine(line);
  }
  file.close();
}

void ReadList(Run& run, MenuList& list, const std::string& name, MenuFileKind kind) {
  const bool withExtension = kind == MenuFileKind::kLevels;
  auto field = [kind](const std::string& line, MenuField which) { return install::ReadField(line, kind, which); };
  int counter = 0;
  ForEachLine(run, name, [&](const std::string& line) {
    // Counts lines, blank ones included, even past the table's end; the count is cut back after
    // the loop. Twelve lines in a table of ten leave counter at 12 and the list's count at 10.
    ++counter;
    if (!RowExists(run, counter, list.capacity(), withExtension ? 3 : 2)) return;
    MenuEntry& entry = list.at(counter);
    entry.id = FixedText(field(line, MenuField::kId), 3);
    entry.title = FixedText(field(line, MenuField::kTitle), 74);
    if (withExtension) entry.extension = field(line, MenuField::kExtension);
  });
  list.count = std::min(counter, list.capacity());
}

void ReadAddons(Run& run) {
  MenuList& list = run.addons;
  int counter = 0;
  auto field = [](const std::string& line, MenuField which) {
    return install::ReadField(line, MenuFileKind::kAddons, which);
  };
  ForEachLine(run, install::kAddonFile, [&](const std::string& line) {
    ++counter;
    // Five is the number of fields stored below; it must follow any change to them, since an error
    // is raised for each.
    if (!RowExists(run, counter, list.capacity(), 5)) return;
    MenuEntry& entry = list.at(counter);
    entry.title = FixedText(field(line, MenuField::kTitle), 74);
    entry.command = field(line, MenuField::kCommand);
    entry.path = field(line, MenuField::kPath);
    entry.drive = FixedText(field(line, MenuField::kDrive), 2);
    entry.delay = FixedText(field(line, MenuField::kDelay), 2);
  });
  list.count = std::min(counter, list.capacity());
}

}  // namespace

void ReadMainMenu(Run& run) {
  int counter = 0;
  auto field = [](const std::string& line, MenuField which) {
    return install::ReadField(line, MenuFileKind::kMainMenu, which);
  };
  ForEachLine(run, install::kMainMenuFile, [&](const std::string& line) {
    // An empty line is skipped here, before it can be counted as an item.
    if (line.empty()) return;
    const std::string id = FixedText(field(line, MenuField::kId), 3);
    const std::string path = field(line, MenuField::kPath);
    const std::string drive = FixedText(field(line, MenuField::kDrive), 2);
    const std::string title = field(line, MenuField::kTitle);
    const std::string command = field(line, MenuField::kCommand);
    // The browser line reuses the ordinary columns: path is its folder, command its program and
    // title its switches. It returns before the counter, as the title and comment lines do, so
    // none of them takes up a menu row.
    if (id == install::kBrowserLineId) {
      // BrowserCommandLine joins folder and program directly, so the backslash is added here. An
      // empty path stays empty, as a lone backslash would mean the root folder.
      run.state.browserDirectory = path.empty() ? path : path + "\\";
      run.state.browserProgram = command;
      run.state.browserSwitches = title;
      return;
    }
    if (id == install::kTitleLineId) {
      run.state.mainMenuTitle = title;
      return;
    }
    if (id == install::kCommentLineId) return;
    ++counter;
    // Done before the row check, so a game whose item no longer fits the menu still has its launch
    // settings recorded.
    if (IsGameId(id)) run.games[id] = GameSettings{drive, path, command};
    if (!RowExists(run, counter, kMainMenuRows, 2)) return;
    run.mainMenu[counter - 1] = MainMenuItem{id, FixedText(title, 74)};
  });
  run.state.mainItemCount = static_cast<std::int16_t>(std::min(counter, kMainMenuRows));
}

void LoadLists(Run& run) {
  RunState& state = run.state;
  if (state.currentId == install::kAddonItemId) {
    ReadAddons(run);
  } else {
    ReadList(run, run.graphics, install::GraphicsListFile(state.currentId), MenuFileKind::kGraphics);
    ReadList(run, run.levels, install::LevelsListFile(state.currentId), MenuFileKind::kLevels);
  }
  // For an id that is not a game's, the launch fields keep their earlier values.
  if (IsGameId(state.currentId)) {
    const GameSettings& game = run.games[state.currentId];
    state.launchCommand = game.command;
    state.launchPath = game.path;
    state.launchDrive = game.drive;
  }
}

}  // namespace td
