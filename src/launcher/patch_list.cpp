#include "launcher/patch_list.h"

#include "install/documents.h"
#include "launcher/game_menu.h"
#include "program/flag_files.h"
#include "program/layout.h"
#include "program/main_menu.h"
#include "program/menu_services.h"
#include "toolkit/dos_services.h"
#include "toolkit/list_menu.h"

namespace td {
namespace {

struct PatchList {
  MenuList& entries;
  std::int16_t& position;  // opens there; receives the highlight
  const char* word;        // of the heading
  PatchKind kind;
};

PatchList ListOf(Run& run, PatchKind kind) {
  if (kind == PatchKind::kGraphics) return {run.graphics, run.state.graphicsPosition, "graphics", kind};
  return {run.levels, run.state.levelsPosition, "levels", kind};
}

bool IsEntry(const PatchList& list, int number) { return number >= 1 && number <= list.entries.count; }

void Redraw(Run& run, const PatchList& list) {
  ClearInBackground(run);
  if (const MainMenuItem* item = run.firstMainItem(run.state.currentId))
    ShowTitle(run, RightTrimmed(item->title) + " " + list.word);
  ShowActivePatches(run);
  DrawMenuFrame(run);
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
  auto show = [&](int number) {
    const std::string name = install::DocumentName(number, id);
    if (FileExists(run.toolkit, name) == 0) return false;
    RunCommandLine(run.toolkit, BrowserCommandLine(run, " " + name + " "));
    return true;
  };
  if (!show(1)) ShowNoDocumentation(run);
  for (int number = 2; number <= install::kDocumentsPerEntry; ++number) show(number);
}

}  // namespace

void PatchListMenu(Run& run, PatchKind kind) {
  const PatchList list = ListOf(run, kind);
  // A position that names no entry (no active patch found yet) opens on
  // the first one, and R comes back to where the list opened.
  const std::int16_t opened = IsEntry(list, list.position) ? list.position : std::int16_t{1};
  ShellMenuServices services(run);
  ListMenu menu(run.toolkit, services, ListEntriesOf(list.entries));
  menu.pageMarks = true;
  menu.find = true;
  menu.keptPosition = &list.position;
  menu.rememberedEntry = [opened] { return opened; };
  menu.redraw = [&run, &list](std::int16_t&) { Redraw(run, list); };
  menu.bindEntry(kChooseKeys, [&run, &list](std::int16_t& selection, KeyCode key) {
    StorePair(run, list, selection);
    return key == key::kEnter ? ListMenuStep::kLeave : ListMenuStep::kRedraw;
  });
  menu.bindEntry(kHelpKeys, [&run, &list](std::int16_t& selection, KeyCode) {
    ShowDocuments(run, list.entries.at(selection).id);
    return ListMenuStep::kRedraw;
  });
  menu.run(opened);
}

}  // namespace td
