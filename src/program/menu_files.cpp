#include "program/menu_files.h"

#include "install/file_names.h"
#include "install/game_ids.h"
#include "install/menu_columns.h"
#include "install/menu_file_text.h"
#include "platform/dos/dos_errors.h"
#include "program/text_records.h"

namespace td {
namespace {

using install::MenuField;
using install::MenuFileKind;

// The rows of one file that found no room in their table. A damaged file
// may hold thousands; they are counted and dropped, and the file reports
// error 9 once with the count when it has been read, so that it costs the
// user one key at the error screen, not one per field of every such row.
class SurplusRows {
 public:
  SurplusRows(Toolkit& toolkit, const std::string& file, int capacity)
      : toolkit_(toolkit), file_(file), capacity_(capacity) {}

  // Answers whether row `number` is in the table; counts it when it is not.
  bool fits(int number) {
    if (number <= capacity_) return true;
    ++count_;
    return false;
  }

  // Error 9 once, with the count and the file on the error screen's second
  // row; nothing when every row fitted.
  void report() const {
    if (count_ == 0) return;
    const bool one = count_ == 1;
    toolkit_.raise(dos_error::kSubscriptOutOfRange, std::to_string(count_) + (one ? " line" : " lines") +
                                                        " past the end of the table in " + file_ +
                                                        (one ? " was ignored." : " were ignored."));
  }

 private:
  Toolkit& toolkit_;
  std::string file_;
  int capacity_;
  long count_ = 0;
};

// Reads every line of a file into `takeLine`, each cut to the columns a
// reader looks at, through the menu files' one line splitter; the loop ends
// at the end of the file, and at once when the open failed. Only the line
// being read is held, whatever the file's size.
void ForEachLine(Toolkit& toolkit, const std::string& name, const install::MenuLineSplitter::TakeLine& takeLine) {
  ReportingFile file(toolkit);
  file.openForInput(name);
  install::MenuLineSplitter splitter(takeLine, install::kMenuLineWidth);
  while (!file.atEnd()) splitter.feed(file.takePiece());
  splitter.finish();
  file.close();
}

void ReadList(Toolkit& toolkit, MenuList& list, const std::string& name, MenuFileKind kind) {
  const bool withExtension = kind == MenuFileKind::kLevels;
  auto field = [kind](const std::string& line, MenuField which) { return install::ReadField(line, kind, which); };
  int counter = 0;
  SurplusRows surplus(toolkit, name, list.capacity());
  ForEachLine(toolkit, name, [&](const std::string& line) {
    if (!surplus.fits(counter + 1)) return;
    MenuEntry& entry = list.at(++counter);
    entry.id = FixedText(field(line, MenuField::kId), 3);
    entry.title = FixedText(field(line, MenuField::kTitle), 74);
    if (withExtension) entry.extension = field(line, MenuField::kExtension);
  });
  list.count = counter;
  surplus.report();
}

void ReadAddons(Toolkit& toolkit, MenuList& list) {
  int counter = 0;
  auto field = [](const std::string& line, MenuField which) {
    return install::ReadField(line, MenuFileKind::kAddons, which);
  };
  SurplusRows surplus(toolkit, install::kAddonFile, list.capacity());
  ForEachLine(toolkit, install::kAddonFile, [&](const std::string& line) {
    if (!surplus.fits(counter + 1)) return;
    MenuEntry& entry = list.at(++counter);
    entry.title = FixedText(field(line, MenuField::kTitle), 74);
    entry.command = field(line, MenuField::kCommand);
    entry.path = field(line, MenuField::kPath);
    entry.drive = FixedText(field(line, MenuField::kDrive), 2);
    entry.delay = FixedText(field(line, MenuField::kDelay), 2);
  });
  list.count = counter;
  surplus.report();
}

}  // namespace

void ReadMainMenu(Toolkit& toolkit, InstallationTables& tables) {
  int counter = 0;
  auto field = [](const std::string& line, MenuField which) {
    return install::ReadField(line, MenuFileKind::kMainMenu, which);
  };
  // Settings lines count wherever they stand; a menu item past the table is
  // dropped whole, its game's launch settings too, so that a damaged tail
  // cannot change how a game shown in the menu is started.
  SurplusRows surplus(toolkit, install::kMainMenuFile, kMainMenuRows);
  ForEachLine(toolkit, install::kMainMenuFile, [&](const std::string& line) {
    if (line.empty()) return;
    const std::string id = FixedText(field(line, MenuField::kId), 3);
    const std::string path = field(line, MenuField::kPath);
    const std::string drive = FixedText(field(line, MenuField::kDrive), 2);
    const std::string title = field(line, MenuField::kTitle);
    const std::string command = field(line, MenuField::kCommand);
    if (id == install::kBrowserLineId) {
      tables.browser = BrowserSettings{path.empty() ? path : path + "\\", command, title};
      return;
    }
    if (id == install::kTitleLineId) {
      tables.mainMenuTitle = title;
      return;
    }
    if (id == install::kCommentLineId) return;
    if (!surplus.fits(counter + 1)) return;
    ++counter;
    if (IsGameId(id)) tables.games[id] = GameSettings{drive, path, command};
    tables.mainMenu[counter - 1] = MainMenuItem{id, FixedText(title, 74)};
  });
  // A main menu without items (TARNDECK.CFG empty or missing) would leave
  // no way on but q: it offers the editor, to make one, and the way out.
  if (counter == 0) {
    const std::string editorTitle = install::kEditorItemTitle + " (" + install::kMainMenuFile + " has no items)";
    tables.mainMenu[counter++] = {install::kEditorItemId, FixedText(editorTitle, 74)};
    tables.mainMenu[counter++] = {install::kEndItemId, FixedText(install::kEndItemTitle, 74)};
  }
  tables.mainItemCount = static_cast<std::int16_t>(counter);
  surplus.report();
}

void LoadLists(Toolkit& toolkit, InstallationTables& tables, LaunchState& launch) {
  if (launch.currentId == install::kAddonItemId) {
    ReadAddons(toolkit, tables.addons);
  } else {
    ReadList(toolkit, tables.graphics, install::GraphicsListFile(launch.currentId), MenuFileKind::kGraphics);
    ReadList(toolkit, tables.levels, install::LevelsListFile(launch.currentId), MenuFileKind::kLevels);
  }
  if (IsGameId(launch.currentId)) {
    const GameSettings& game = tables.games[launch.currentId];
    launch.launchCommand = game.command;
    launch.launchPath = game.path;
    launch.launchDrive = game.drive;
  }
}

}  // namespace td
