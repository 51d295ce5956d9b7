#include "editor/editor_menu.h"

#include <vector>

#include "colour/colour_editor.h"
#include "install/file_names.h"
#include "install/games.h"
#include "program/colour_file.h"
#include "program/flag_files.h"
#include "program/menu_services.h"
#include "toolkit/layout.h"
#include "toolkit/list_menu.h"
#include "toolkit/menu_table.h"

namespace td {
namespace {

constexpr int kEntryWidth = 23;

// The entries that open the file editor: the main menu, the add-on list,
// then each game's graphics and levels list.
struct FileEntry {
  std::string text;
  std::string fileName;
};

const std::vector<FileEntry>& FileEntries() {
  static const std::vector<FileEntry> entries = [] {
    std::vector<FileEntry> files = {{"Main menu", install::kMainMenuFile}, {"Standalone addons", install::kAddonFile}};
    // Each game's lists, named by the games table, in the editor's order.
    for (const install::GameEdition& game : install::kGames) {
      const std::string gameId(game.id);
      const std::string label(game.listLabel);
      files.push_back({label + " graphics", install::GraphicsListFile(gameId)});
      files.push_back({label + " levels", install::LevelsListFile(gameId)});
    }
    return files;
  }();
  return entries;
}

void DrawEditorMenu(RunScreen& screen) {
  ClearInBackground(screen);
  WriteAt(screen, 1, 33, "TarnDeck Editor");
  DrawMenuFrame(screen);
}

std::function<ListMenuStep(Run&)> Editing(const std::string& fileName) {
  return [fileName](Run& run) {
    // A build without the file editor says so, and the menu stays.
    if (!run.menus.fileEditor) {
      ShowInvalidSelection(run.screen);
      return ListMenuStep::kStay;
    }
    run.menus.fileEditor(run, fileName);
    return ListMenuStep::kRedraw;
  };
}

ListMenuStep ExitToDos(Run& run) {
  RenameFlag(run.screen.toolkit, kMainFlag, kEndFlag);
  throw EndOfRun{};
}

}  // namespace

const MenuTable<Run>& EditorMenuTable() {
  static const MenuTable<Run> table = [] {
    std::vector<MenuChoice<Run>> choices = {{"Colors", [](Run& run) {
                                               ColourEditor(run.screen);
                                               return ListMenuStep::kRedraw;
                                             }}};
    for (const FileEntry& file : FileEntries()) choices.push_back({file.text, Editing(file.fileName)});
    choices.push_back({"Return to main menu", [](Run&) { return ListMenuStep::kLeave; }});
    choices.push_back({"Exit to DOS", ExitToDos});
    return MenuTable<Run>(std::move(choices), kEntryWidth);
  }();
  return table;
}

std::string EditorMenuFile(int entry) {
  // The file entries follow "Colors".
  const int file = entry - 2;
  if (file < 0 || file >= static_cast<int>(FileEntries().size())) return "";
  return FileEntries()[static_cast<std::size_t>(file)].fileName;
}

void EditorMenu(Run& run) {
  RunScreen& screen = run.screen;
  ShellMenuServices services(screen);
  // The colour editor has read COLOR.CFG again on its own way out; the
  // leave keys read it once more.
  RunRememberingMenu(
      screen.toolkit, services, EditorMenuTable(), {19, 2, 4, 5, 4}, run, [&screen] { DrawEditorMenu(screen); },
      [&screen] { LoadColours(screen); });
}

}  // namespace td
