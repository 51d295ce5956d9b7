#include "launcher/patch_list.h"

#include <algorithm>

#include "launcher/game_menu.h"
#include "shell/flag_files.h"
#include "shell/layout.h"
#include "shell/main_menu.h"
#include "shell/menu_services.h"
#include "toolkit/dos_services.h"
#include "toolkit/find_in_list.h"
#include "toolkit/list_paging.h"
#include "toolkit/picker.h"

namespace td {
namespace {

constexpr int kPageRows = kListPageRows;

enum class Outcome { kChooseAgain, kRedraw, kLeave };

struct PatchList {
  MenuList& entries;
  std::int16_t& position;  // opens there; receives the highlight
  const char* word;        // of the heading
  PatchKind kind;
};

struct ListState {
  std::int16_t selection = 1;
  std::int16_t returnPosition = 1;
  ListPaging paging;
  FindState find;
};

PatchList ListOf(Run& run, PatchKind kind) {
  if (kind == PatchKind::kGraphics) return {run.graphics, run.state.graphicsPosition, "graphics", kind};
  return {run.levels, run.state.levelsPosition, "levels", kind};
}

bool IsEntry(const PatchList& list, int number) { return number >= 1 && number <= list.entries.count; }


void Redraw(Run& run, const PatchList& list, ListState& menu) {
  ClearInBackground(run);
  if (const MainMenuItem* item = run.firstMainItem(run.state.currentId))
    ShowTitle(run, RightTrimmed(item->title) + " " + list.word);
  ShowActivePatches(run);
  DrawMenuFrame(run);
  menu.paging.settle(menu.selection, list.entries.count);
}

// The chosen patch replaces only its own half of the pair; the other half is
// what the file held when the status rows were last drawn.
void StorePair(Run& run, const PatchList& list, int selection) {
  const std::string& id = list.entries.at(selection).id;
  if (list.kind == PatchKind::kGraphics) {
    WriteActivePatches(run, id, run.state.activeLevelsId);
  } else {
    WriteActivePatches(run, run.state.activeGraphicsId, id);
  }
}

// The three documents are looked at independently: a patch may have only a
// second or third one.
void ShowDocuments(Run& run, const std::string& id) {
  auto show = [&](const std::string& name) {
    if (FileExists(run.toolkit, name + id) == 0) return false;
    RunCommandLine(run.toolkit, BrowserCommandLine(run, " " + name + id + " "));
    return true;
  };
  if (!show("README.")) ShowNoDocumentation(run);
  show("README2.");
  show("README3.");
}

Outcome Redrawn(FindOutcome outcome) {
  return outcome == FindOutcome::kRedraw ? Outcome::kRedraw : Outcome::kChooseAgain;
}

// An empty list has no entry to store or to show documents of: the keys
// that act on an entry then answer as an unknown key does.
Outcome NoEntry(Run& run) {
  ShowInvalidSelection(run);
  return Outcome::kChooseAgain;
}

Outcome Act(Run& run, const PatchList& list, ListState& menu, KeyCode key) {
  std::int16_t& selection = menu.selection;
  const int count = list.entries.count;
  ShellMenuServices services(run);
  const ListMenuEntries entries = ListEntriesOf(list.entries);
  if (IsPageKey(key)) {
    selection = PageKeyTarget(key, selection, count);
    menu.paging.mark(key);
    return Outcome::kRedraw;
  }
  switch (key) {
    case key::kEnter:
    case key::kSpace:
      if (!IsEntry(list, selection)) return NoEntry(run);
      StorePair(run, list, selection);
      return key == key::kEnter ? Outcome::kLeave : Outcome::kRedraw;
    case '?':
    case '/':
      if (!IsEntry(list, selection)) return NoEntry(run);
      ShowDocuments(run, list.entries.at(selection).id);
      return Outcome::kRedraw;
    case key::kEsc:
    case 'Q':
    case 'q':
    case key::kF10: return Outcome::kLeave;
    case key::kAltS:
    case 'F':
    case 'f': return Redrawn(FindInList(run.toolkit, services, entries, selection, menu.find));
    case 'A':
    case 'a':
    case key::kF3: return Redrawn(FindAgainInList(services, entries, selection, menu.find));
    case 'S':
    case 's': OpenShell(run); return Outcome::kRedraw;
    case 'R':
    case 'r': selection = menu.returnPosition; return Outcome::kRedraw;
    default: AnswerStatusKey(run, key); return Outcome::kChooseAgain;
  }
}

}  // namespace

void PatchListMenu(Run& run, PatchKind kind) {
  const PatchList list = ListOf(run, kind);
  ListState menu;
  // A position that names no entry (no active patch found yet) opens on
  // the first one.
  menu.selection = IsEntry(list, list.position) ? list.position : std::int16_t{1};
  menu.returnPosition = menu.selection;
  const PickerLayout layout{kPageRows, 1, 0, 5, 4};
  const PickerItems titles = [&list](int entry) -> std::string_view { return list.entries.at(entry).title; };
  for (;;) {
    Redraw(run, list, menu);
    PickerState picker;
    picker.selected = menu.selection;
    picker.first = menu.paging.pageTop;
    Outcome outcome = Outcome::kChooseAgain;
    while (outcome == Outcome::kChooseAgain) {
      PickList(run.toolkit, titles, 74, list.entries.count, picker, run.colours.menuColour,
               run.colours.highlightColour, layout);
      menu.selection = picker.selected;
      list.position = picker.selected;
      outcome = Act(run, list, menu, picker.key);
      if (outcome == Outcome::kLeave) return;
      picker.selected = menu.selection;
    }
  }
}

}  // namespace td
