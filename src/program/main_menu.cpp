#include "program/main_menu.h"

#include <algorithm>

#include "install/game_ids.h"
#include "program/flag_files.h"
#include "program/layout.h"
#include "program/menu_files.h"
#include "program/menu_services.h"
#include "toolkit/dos_services.h"
#include "toolkit/list_menu.h"

namespace td {
namespace {

// A remembered position outside the list (0 after a freshly created flag
// file, or past the end after the menu file was edited) marks the nearest
// item instead of none.
std::int16_t Markable(std::int16_t selection, int count) {
  return static_cast<std::int16_t>(std::clamp<int>(selection, 1, std::max(count, 1)));
}

void DrawMainMenu(Run& run) {
  ClearInBackground(run);
  ShowTitle(run, run.state.mainMenuTitle);
  DrawMenuFrame(run);
}

[[noreturn]] void Leave(Run& run) {
  MakeCurrent(run.toolkit, run.state.startDrive, run.state.startDirectory);
  RenameFlag(run, kMainFlag, kEndFlag);
  WritePositions(run, kEndFlag);
  throw EndOfRun{};
}

// Carries out the chosen item (an entry action: `marked` names one);
// answers how the menu goes on.
ListMenuStep Choose(Run& run, int marked) {
  RunState& state = run.state;
  state.mainSelection = static_cast<std::int16_t>(marked);
  const std::string id = run.mainMenu[marked - 1].id;
  if (id == install::kAddonItemId && run.menus.addonMenu) {
    state.currentId = id;
    RenameFlag(run, kMainFlag, kAddonFlag);
    ReadAddonPosition(run);
    LoadLists(run);
    run.menus.addonMenu(run);
    return ListMenuStep::kRedraw;
  }
  if (IsGameId(id) && run.menus.gameMenu) {
    state.currentId = id;
    state.dataId = install::DataIdOf(id);
    RenameFlag(run, kMainFlag, GameFlag(id));
    LoadLists(run);
    state.gameMenuItem = 1;
    run.menus.gameMenu(run);
    return ListMenuStep::kRedraw;
  }
  if (id == install::kEditorItemId && run.menus.editorMenu) {
    run.menus.editorMenu(run);
    return ListMenuStep::kRedraw;
  }
  if (id == install::kEndItemId) {
    RenameFlag(run, kMainFlag, kEndFlag);
    throw EndOfRun{};
  }
  if (std::string document = DocumentForId(id); !document.empty()) {
    RunCommandLine(run.toolkit, BrowserCommandLine(run, document));
    return ListMenuStep::kRedraw;
  }
  // An id without an action (a hand-edited menu file, or a menu this build
  // does not have): say so and stay.
  ShowInvalidSelection(run);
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

std::string BrowserCommandLine(const Run& run, const std::string& framedName) {
  return run.state.browserDirectory + run.state.browserProgram + framedName + run.state.browserSwitches;
}

void RunMainMenu(Run& run) {
  RunState& state = run.state;
  ShellMenuServices services(run);
  ListMenu menu(run.toolkit, services,
                {[&state] { return int{state.mainItemCount}; },
                 [&run](int item) -> std::string_view { return run.mainMenu[item - 1].title; }, 74,
                 {kMainMenuRows, 1, 0, 5, 4}});
  // R goes back to the item marked when the menu was drawn.
  std::int16_t drawnOn = 1;
  menu.rememberedEntry = [&drawnOn] { return drawnOn; };
  menu.redraw = [&run, &drawnOn](std::int16_t& selection) {
    DrawMainMenu(run);
    drawnOn = Markable(run.state.mainSelection, run.state.mainItemCount);
    selection = drawnOn;
  };
  menu.leave = [&run] { Leave(run); };
  menu.bindEntry(kChooseKeys, [&run](std::int16_t& selection, KeyCode) { return Choose(run, selection); });
  menu.run();
}

}  // namespace td
