/*
 * Runs the main menu as two nested loops: the outer one draws the screen and sets the starting
 * highlight, the inner one takes keys until an action has spoilt the screen. Choosing an item
 * hands control to a submenu, the editor or a document browser, and control returns here for a
 * redraw. The flag file is renamed before a submenu opens, and leaving is done by throwing
 * EndOfRun through the loops.
 */
#include "shell/main_menu.h"

#include <algorithm>

#include "shell/flag_files.h"
#include "shell/layout.h"
#include "shell/menu_files.h"
#include "toolkit/dos_services.h"
#include "toolkit/picker.h"

namespace td {
namespace {

enum class Outcome { kChooseAgain, kRedraw };

// A remembered position outside the list (0 after a freshly created flag
// file, or past the end after the menu file was edited) marks the nearest
// item instead of none.
std::int16_t Markable(std::int16_t selection, int count) {
  // The upper bound is held at 1 or more because clamp needs ordered bounds. Position 30 of 12
  // gives 12; an empty list gives 1, which Choose then rejects.
  return static_cast<std::int16_t>(std::clamp<int>(selection, 1, std::max(count, 1)));
}

void DrawMainMenu(Run& run) {
  ClearInBackground(run);
  ShowTitle(run, run.state.mainMenuTitle);
  DrawMenuFrame(run);
}

[[noreturn]] void Leave(Run& run) {
  // The flag names carry no folder, so the start folder must be current before the rename and the
  // write.
  MakeCurrent(run.toolkit, run.state.startDrive, run.state.startDirectory);
  RenameFlag(run, kMainFlag, kEndFlag);
  WritePositions(run, kEndFlag);
  throw EndOfRun{};
}

// Carries out the chosen item; answers how the menu goes on.
Outcome Choose(Run& run, int marked) {
  RunState& state = run.state;
  if (marked < 1 || marked > state.mainItemCount) {
    ShowInvalidSelection(run);
    return Outcome::kChooseAgain;
  }
  // Stored before any branch, so the redraw after a submenu marks this item again.
  state.mainSelection = static_cast<std::int16_t>(marked);
  const std::string id = run.mainMenu[marked - 1].id;
  if (id == "ADD" && run.menus.addonMenu) {
    state.currentId = "ADD";
    RenameFlag(run, kMainFlag, kAddonFlag);
    // Reads the file under the name it has just been given, and leaves the main position set above
    // untouched.
    ReadAddonPosition(run);
    LoadLists(run);
    run.menus.addonMenu(run);
    return Outcome::kRedraw;
  }
  if (IsGameId(id) && run.menus.gameMenu) {
    // LoadLists picks its files and launch settings by this id, so it is set first.
    state.currentId = id;
    state.dataId = id == "WL0" ? "WL1" : id;
    RenameFlag(run, kMainFlag, GameFlag(id));
    LoadLists(run);
    state.gameMenuItem = 1;
    run.menus.gameMenu(run);
    return Outcome::kRedraw;
  }
  if (id == "MEN" && run.menus.editorMenu) {
    run.menus.editorMenu(run);
    return Outcome::kRedraw;
  }
  if (id == "END") {
    // Unlike Leave, this neither changes the current folder nor rewrites the positions.
    RenameFlag(run, kMainFlag, kEndFlag);
    throw EndOfRun{};
  }
  if (std::string document = DocumentForId(id); !document.empty()) {
    RunCommandLine(run.toolkit, BrowserCommandLine(run, document));
    return Outcome::kRedraw;
  }
  // An id without an action (a hand-edited menu file, or a menu this build
  // does not have): say so and stay.
  ShowInvalidSelection(run);
  return Outcome::kChooseAgain;
}

}  // namespace

std::string DocumentForId(const std::string& id) {
  if (id == "FAQ") return " WOLF3D.FAQ ";
  if (id == "CHT") return " CHEAT.TXT ";
  if (id == "TIP") return " TIPS.TXT ";
  // TD3, for instance, gives TARNDEC3.TXT. The blanks around a name part it from the program and
  // the switches, which are joined on without separators.
  if (id.size() == 3 && id[0] == 'T' && id[1] == 'D' && id[2] >= '1' && id[2] <= '9')
    return std::string(" TARNDEC") + id[2] + ".TXT ";
  return std::string();
}

std::string BrowserCommandLine(const Run& run, const std::string& framedName) {
  return run.state.browserDirectory + run.state.browserProgram + framedName + run.state.browserSwitches;
}

void RunMainMenu(Run& run) {
  RunState& state = run.state;
  const PickerLayout layout{19, 1, 0, 5, 4};
  const PickerItems titles = [&run](int item) -> std::string_view { return run.mainMenu[item - 1].title; };
  for (;;) {
    DrawMainMenu(run);
    const int count = state.mainItemCount;
    PickerState picker;
    picker.selected = Markable(state.mainSelection, count);
    // The R key goes back to this position, taken afresh at each full redraw.
    const std::int16_t remembered = picker.selected;
    Outcome outcome = Outcome::kChooseAgain;
    while (outcome == Outcome::kChooseAgain) {
      PickList(run.toolkit, titles, 74, count, picker, run.colours.menuColour, run.colours.highlightColour, layout);
      const int marked = picker.selected;
      switch (picker.key) {
        case key::kEnter:
        case key::kSpace: outcome = Choose(run, marked); break;
        case key::kEsc:
        case 'q':
        case 'Q':
        // Leave does not return, so no break is needed before the next case.
        case key::kF10: Leave(run);
        case 'r':
        case 'R': picker.selected = remembered; break;
        case 's':
        case 'S':
          OpenShell(run);
          outcome = Outcome::kRedraw;
          break;
        case key::kHome: picker.selected = 1; break;
        case key::kEnd: picker.selected = Markable(static_cast<std::int16_t>(count), count); break;
        case key::kPgUp: picker.selected = static_cast<std::int16_t>(std::max(marked - 19, 1)); break;
        case key::kPgDn: picker.selected = Markable(static_cast<std::int16_t>(marked + 19), count); break;
        case '?':
        case '/': ShowKeysHelp(run); break;
        default: AnswerStatusKey(run, picker.key); break;
      }
    }
  }
}

}  // namespace td
