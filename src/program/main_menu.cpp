#include "program/main_menu.h"

#include <algorithm>

#include "install/game_ids.h"
#include "program/flag_files.h"
#include "program/menu_files.h"
#include "program/menu_services.h"
#include "toolkit/dos_services.h"
#include "toolkit/layout.h"
#include "toolkit/list_menu.h"

namespace td {
namespace {

// A remembered position outside the list (0 after a freshly created flag
// file, or past the end after the menu file was edited) marks the nearest
// item instead of none.
std::int16_t Markable(std::int16_t selection, int count) {
  return static_cast<std::int16_t>(std::clamp<int>(selection, 1, std::max(count, 1)));
}

void DrawMainMenu(RunScreen& screen, const InstallationTables& tables) {
  ClearInBackground(screen);
  ShowTitle(screen, tables.mainMenuTitle);
  DrawMenuFrame(screen);
}

[[noreturn]] void Leave(Toolkit& toolkit, const StartFolder& start, const MenuPositions& positions) {
  MakeCurrent(toolkit, start.startDrive, start.startDirectory);
  RenameFlag(toolkit, kMainFlag, kEndFlag);
  WritePositions(toolkit, positions, kEndFlag);
  throw EndOfRun{};
}

// Carries out the chosen item (an entry action: `marked` names one);
// answers how the menu goes on. The sub-menus it opens get the whole run.
ListMenuStep Choose(Run& run, int marked) {
  Toolkit& toolkit = run.screen.toolkit;
  run.positions.mainSelection = static_cast<std::int16_t>(marked);
  const std::string id = run.tables.mainMenu[marked - 1].id;
  if (id == install::kAddonItemId && run.menus.addonMenu) {
    run.launch.currentId = id;
    RenameFlag(toolkit, kMainFlag, kAddonFlag);
    ReadAddonPosition(toolkit, run.positions);
    LoadLists(toolkit, run.tables, run.launch);
    run.menus.addonMenu(run);
    return ListMenuStep::kRedraw;
  }
  if (IsGameId(id) && run.menus.gameMenu) {
    run.launch.currentId = id;
    run.launch.dataId = install::DataIdOf(id);
    RenameFlag(toolkit, kMainFlag, GameFlag(id));
    LoadLists(toolkit, run.tables, run.launch);
    run.positions.gameMenuItem = 1;
    run.menus.gameMenu(run);
    return ListMenuStep::kRedraw;
  }
  if (id == install::kEditorItemId && run.menus.editorMenu) {
    run.menus.editorMenu(run);
    return ListMenuStep::kRedraw;
  }
  if (id == install::kEndItemId) {
    RenameFlag(toolkit, kMainFlag, kEndFlag);
    throw EndOfRun{};
  }
  if (std::string document = DocumentForId(id); !document.empty()) {
    RunCommandLine(toolkit, BrowserCommandLine(run.tables.browser, document));
    return ListMenuStep::kRedraw;
  }
  // An id without an action (a hand-edited menu file, or a menu this build
  // does not have): say so and stay.
  ShowInvalidSelection(run.screen);
  return ListMenuStep::kStay;
}

}  // namespace

std::string DocumentForId(const std::string& id) {
  if (id == "FAQ") return " WOLF3D.FAQ ";
  if (id == "CHT") return " CHEAT.TXT ";
  if (id == "TIP") return " TIPS.TXT ";
  if (install::IsDocumentItemId(id) && id.rfind("TD", 0) == 0) return std::string(" TARNDEC") + id[2] + ".TXT ";
  return std::string();
}

std::string BrowserCommandLine(const BrowserSettings& browser, const std::string& framedName) {
  return browser.directory + browser.program + framedName + browser.switches;
}

void RunMainMenu(Run& run) {
  const InstallationTables& tables = run.tables;
  ShellMenuServices services(run.screen);
  ListMenu menu(run.screen.toolkit, services,
                {[&tables] { return int{tables.mainItemCount}; },
                 [&tables](int item) -> std::string_view { return tables.mainMenu[item - 1].title; },
                 74,
                 {kMainMenuRows, 1, 0, 5, 4}});
  // R goes back to the item marked when the menu was drawn.
  std::int16_t drawnOn = 1;
  menu.rememberedEntry = [&drawnOn] { return drawnOn; };
  menu.redraw = [&run, &drawnOn](std::int16_t& selection) {
    DrawMainMenu(run.screen, run.tables);
    drawnOn = Markable(run.positions.mainSelection, run.tables.mainItemCount);
    selection = drawnOn;
  };
  menu.leave = [&run] { Leave(run.screen.toolkit, run.start, run.positions); };
  menu.leaveAction = "Quit";
  menu.bindEntry(kChooseKeys, [&run](std::int16_t& selection, KeyCode) { return Choose(run, selection); });
  menu.run();
}

}  // namespace td
