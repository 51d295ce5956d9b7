#include "launcher/addon_menu.h"

#include <algorithm>

#include "launcher/launch_script.h"
#include "shell/flag_files.h"
#include "shell/layout.h"
#include "shell/menu_services.h"
#include "toolkit/dos_services.h"
#include "toolkit/find_in_list.h"
#include "toolkit/list_paging.h"
#include "toolkit/picker.h"

namespace td {
namespace {

constexpr int kPageRows = kListPageRows;
const std::string kAddonId = "ADD";

enum class Outcome { kChooseAgain, kRedraw, kLeave };

struct AddonMenuState {
  std::int16_t selection = 1;
  ListPaging paging;
  FindState find;
};

bool IsEntry(const Run& run, int number) { return number >= 1 && number <= run.addons.count; }

void Redraw(Run& run, AddonMenuState& menu) {
  RunState& state = run.state;
  ClearInBackground(run);
  if (const MainMenuItem* item = run.firstMainItem(kAddonId)) ShowTitle(run, RightTrimmed(item->title));
  // The stored position is read every time: it is what "R" returns to and
  // what the last-selection line names.
  ReadAddonPosition(run);
  if (run.addons.count < state.addonSelection) menu.selection = 1;
  const std::string last = IsEntry(run, state.addonSelection) ? run.addons.at(state.addonSelection).title : "";
  WriteAt(run, 3, 5, "Last selection :  " + FixedText(last, 37));
  DrawMenuFrame(run);
  menu.paging.settle(menu.selection, run.addons.count);
}

void ReturnToStart(Run& run) { MakeCurrent(run.toolkit, run.state.startDrive, run.state.startDirectory); }

[[noreturn]] void Launch(Run& run, int number) {
  RunState& state = run.state;
  state.addonSelection = static_cast<std::int16_t>(number);
  ReturnToStart(run);
  const MenuEntry& entry = run.addons.at(number);
  state.launchDrive = FixedText(entry.drive, 2);
  state.launchDelay = FixedText(entry.delay, 2);
  state.launchPath = entry.path;
  state.launchCommand = entry.command;
  WritePositions(run, kAddonFlag);
  WriteAddonScript(run);
}

// The folder is tested first, so a missing one leaves the shell in the
// program's folder instead of reporting a failed change of directory.
void OpenShell(Run& run, const MenuEntry& entry) {
  TextConsole& console = run.console();
  console.setColourNumber(run.colours.menuColour);
  console.clearScreen();
  if (!entry.path.empty() && FileExists(run.toolkit, entry.path + "\\NUL")) {
    MakeCurrent(run.toolkit, entry.drive, entry.path);
    console.clearScreen();
  }
  RunCommandLine(run.toolkit, "");
  ReturnToStart(run);
}

// Characters 15 to 17 of the command, where the menu file keeps the
// extension of the add-on's own documents.
std::string DocumentExtension(const std::string& command) {
  return command.size() > 14 ? command.substr(14, 3) : std::string();
}

// Documents with the add-on's own extension go to the browser as they are;
// the README*.TXT ones get the browser's switches.
void ShowDocuments(Run& run, const MenuEntry& entry) {
  const RunState& state = run.state;
  const std::string& folder = entry.path;
  const std::string own = DocumentExtension(entry.command);
  auto exists = [&](const std::string& name) { return FileExists(run.toolkit, folder + name) != 0; };
  auto show = [&](const std::string& namePart) {
    RunCommandLine(run.toolkit, state.browserDirectory + state.browserProgram + " " + folder + namePart);
  };
  auto showText = [&](const std::string& name) { show(name + " " + state.browserSwitches); };

  if (exists("\\README." + own)) {
    show("\\README." + own);
    if (exists("\\README2." + own)) {
      show("\\README2." + own);
      if (exists("\\README3." + own)) show("\\README3." + own);
    }
  } else if (exists("\\README.TXT")) {
    showText("\\README.TXT");
  } else {
    ShowNoDocumentation(run);
    return;
  }
  if (exists("\\README2.TXT")) showText("\\README2.TXT");
  if (exists("\\README3.TXT")) showText("\\README3.TXT");
}

Outcome Redrawn(FindOutcome outcome) {
  return outcome == FindOutcome::kRedraw ? Outcome::kRedraw : Outcome::kChooseAgain;
}

Outcome NoEntry(Run& run) {
  ShowInvalidSelection(run);
  return Outcome::kChooseAgain;
}

// Carries out one key; `menu.selection` is the highlighted entry.
Outcome Act(Run& run, AddonMenuState& menu, KeyCode key) {
  const int count = run.addons.count;
  std::int16_t& selection = menu.selection;
  ShellMenuServices services(run);
  const ListMenuEntries entries = ListEntriesOf(run.addons);
  if (IsPageKey(key)) {
    selection = PageKeyTarget(key, selection, count);
    menu.paging.mark(key);
    return Outcome::kRedraw;
  }
  switch (key) {
    // An empty list (or a stored position past it) highlights no entry to
    // act on.
    case key::kEnter:
    case key::kSpace:
      if (!IsEntry(run, selection)) return NoEntry(run);
      Launch(run, selection);
    case 'S':
    case 's':
      if (!IsEntry(run, selection)) return NoEntry(run);
      OpenShell(run, run.addons.at(selection));
      return Outcome::kRedraw;
    case '?':
    case '/':
      if (!IsEntry(run, selection)) return NoEntry(run);
      ShowDocuments(run, run.addons.at(selection));
      return Outcome::kRedraw;
    case key::kEsc:
    case 'Q':
    case 'q':
    case key::kF10:
      ReturnToStart(run);
      RenameFlag(run, kAddonFlag, kMainFlag);
      return Outcome::kLeave;
    case key::kAltS:
    case 'F':
    case 'f': return Redrawn(FindInList(run.toolkit, services, entries, selection, menu.find));
    case 'A':
    case 'a':
    case key::kF3: return Redrawn(FindAgainInList(services, entries, selection, menu.find));
    case 'R':
    case 'r': selection = run.state.addonSelection; return Outcome::kRedraw;
    default: AnswerStatusKey(run, key); return Outcome::kChooseAgain;
  }
}

}  // namespace

void AddonMenu(Run& run) {
  AddonMenuState menu;
  menu.selection = run.state.addonSelection;
  const PickerLayout layout{kPageRows, 1, 0, 5, 4};
  const PickerItems titles = [&run](int item) -> std::string_view { return run.addons.at(item).title; };
  for (;;) {
    Redraw(run, menu);
    PickerState picker;
    picker.selected = menu.selection;
    picker.first = menu.paging.pageTop;
    Outcome outcome = Outcome::kChooseAgain;
    while (outcome == Outcome::kChooseAgain) {
      PickList(run.toolkit, titles, 74, run.addons.count, picker, run.colours.menuColour,
               run.colours.highlightColour, layout);
      menu.selection = picker.selected;
      outcome = Act(run, menu, picker.key);
      if (outcome == Outcome::kLeave) return;
      picker.selected = menu.selection;
    }
  }
}

}  // namespace td
