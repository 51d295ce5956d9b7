#include "launcher/patch_list.h"

#include "install/documents.h"
#include "install/saved_games.h"
#include "launcher/staged_saves.h"
#include "program/flag_files.h"
#include "program/main_menu.h"
#include "program/menu_services.h"
#include "toolkit/dos_services.h"
#include "toolkit/layout.h"
#include "toolkit/list_menu.h"

namespace td {
namespace {

constexpr KeyCode kSavesKeys[] = {'v', 'V'};
// Rows 5 to 15 hold the names; the prompt is on row 17.
constexpr std::size_t kSavesShown = 11;
constexpr int kFolderRow = 3;
constexpr std::size_t kRowWidth = 76;

struct PatchList {
  const MenuList& entries;
  std::int16_t& position;  // opens there; receives the highlight
  const char* word;        // of the heading
  PatchKind kind;
};

PatchList ListOf(InstallationTables& tables, MenuPositions& positions, PatchKind kind) {
  if (kind == PatchKind::kGraphics) return {tables.graphics, positions.graphicsPosition, "graphics", kind};
  return {tables.levels, positions.levelsPosition, "levels", kind};
}

bool IsEntry(const PatchList& list, int number) { return number >= 1 && number <= list.entries.count; }

// Drawn as the game menu is, ACTIVE. read again after the title.
void ReloadAndDraw(GameVisit& visit, const PatchList& list) {
  RunScreen& screen = visit.run.screen;
  ClearInBackground(screen);
  if (const MainMenuItem* item = visit.run.tables.firstMainItem(visit.run.launch.currentId))
    ShowTitle(screen, RightTrimmed(item->title) + " " + list.word);
  visit.loadActive();
  visit.drawActive();
  DrawMenuFrame(screen);
}

// The three documents are looked at independently: a patch may have only a
// second or third one.
void OpenDocuments(RunScreen& screen, const BrowserSettings& browser, const std::string& id) {
  auto show = [&](int number) {
    const std::string name = install::DocumentName(number, id);
    if (FileExists(screen.toolkit, name) == 0) return false;
    RunCommandLine(screen.toolkit, BrowserCommandLine(browser, " " + name + " "));
    return true;
  };
  if (!show(1)) ShowNoDocumentation(screen);
  for (int number = 2; number <= install::kDocumentsPerEntry; ++number) show(number);
}

// Where the saves are, on one row: a folder too long for it keeps its end.
void WriteAtFolderRow(RunScreen& screen, const std::string& lead, const std::string& folder) {
  std::string shown = folder;
  const std::size_t room = kRowWidth - std::min(kRowWidth, lead.size());
  if (shown.size() > room) shown = "..." + shown.substr(shown.size() - (room - 3));
  WriteAt(screen, kFolderRow, 3, lead + shown);
}

// The saves a levels patch carries, looked up when asked (the game folder
// is the current directory), on a screen of their own until a key. A game
// whose engine is given its files keeps them in its saves folder instead.
void ShowSavedGames(Run& run, const std::string& id) {
  RunScreen& screen = run.screen;
  const std::optional<StagedSaves> staged = StagedSavesOf(run, id);
  std::vector<std::string> found;
  if (staged) {
    found = staged->names;
  } else {
    for (const std::string& name : install::SavedGameSlots(id))
      if (FileExists(screen.toolkit, name) != 0) found.push_back(name);
  }
  ClearInBackground(screen);
  ShowTitle(screen, "Saved games of " + id);
  if (staged) WriteAtFolderRow(screen, staged->engineTitle + " keeps them in ", staged->hostFolder);
  if (found.empty()) WriteAt(screen, 5, 3, staged ? "No saved game yet." : "No saved game is kept with " + id + ".");
  for (std::size_t i = 0; i < found.size() && i < kSavesShown; ++i)
    WriteAt(screen, 5 + static_cast<int>(i), 3, found[i]);
  WriteAt(screen, 17, 3, "Press any key to return to the list.");
  WaitForKey(screen.toolkit);
}

}  // namespace

void PatchListMenu(GameVisit& visit, PatchKind kind) {
  Run& run = visit.run;
  const PatchList list = ListOf(run.tables, run.positions, kind);
  // A position that names no entry (no active patch found yet) opens on
  // the first one, and R comes back to where the list opened.
  const std::int16_t opened = IsEntry(list, list.position) ? list.position : std::int16_t{1};
  ShellMenuServices services(run.screen);
  ListMenu menu(run.screen.toolkit, services, ListEntriesOf(list.entries));
  menu.pageMarks = true;
  menu.find = true;
  menu.keptPosition = &list.position;
  menu.rememberedEntry = [opened] { return opened; };
  menu.redraw = [&](std::int16_t&) { ReloadAndDraw(visit, list); };
  menu.bindEntry(kChooseKeys, [&](std::int16_t& selection, KeyCode key) {
    visit.storeChoice(kind, list.entries.at(selection).id);
    return key == key::kEnter ? ListMenuStep::kLeave : ListMenuStep::kRedraw;
  });
  menu.bindEntry(
      kHelpKeys,
      [&](std::int16_t& selection, KeyCode) {
        OpenDocuments(run.screen, run.tables.browser, list.entries.at(selection).id);
        return ListMenuStep::kRedraw;
      },
      "Docs");
  if (kind == PatchKind::kLevels)
    menu.bindEntry(
        kSavesKeys,
        [&](std::int16_t& selection, KeyCode) {
          ShowSavedGames(run, RightTrimmed(list.entries.at(selection).id));
          return ListMenuStep::kRedraw;
        },
        "Saves");
  menu.run(opened);
}

}  // namespace td
