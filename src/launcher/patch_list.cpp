#include "launcher/patch_list.h"

#include "install/documents.h"
#include "launcher/game_menu.h"
#include "launcher/mission_pairs.h"
#include "program/flag_files.h"
#include "program/main_menu.h"
#include "program/menu_services.h"
#include "toolkit/dos_services.h"
#include "toolkit/layout.h"
#include "toolkit/list_menu.h"

namespace td {
namespace {

struct PatchList {
  const MenuList& entries;
  std::int16_t& position;  // opens there; receives the highlight
  const char* word;        // of the heading
  PatchKind kind;
};

PatchList ListOf(const InstallationTables& tables, MenuPositions& positions, PatchKind kind) {
  if (kind == PatchKind::kGraphics) return {tables.graphics, positions.graphicsPosition, "graphics", kind};
  return {tables.levels, positions.levelsPosition, "levels", kind};
}

bool IsEntry(const PatchList& list, int number) { return number >= 1 && number <= list.entries.count; }

void Redraw(RunScreen& screen, const InstallationTables& tables, MenuPositions& positions, LaunchState& launch,
            const PatchList& list) {
  ClearInBackground(screen);
  if (const MainMenuItem* item = tables.firstMainItem(launch.currentId))
    ShowTitle(screen, RightTrimmed(item->title) + " " + list.word);
  ShowActivePatches(screen, tables, positions, launch);
  DrawMenuFrame(screen);
}

// The chosen patch replaces its own half of the pair; the other half is
// what the file held when the status rows were last drawn, or the same
// mission of Spear of Destiny when one is chosen (mission_pairs.h).
void StorePair(Toolkit& toolkit, const InstallationTables& tables, const LaunchState& launch, const PatchList& list,
               int selection) {
  const std::string& id = list.entries.at(selection).id;
  const std::string other = PartnerOfChoice(tables, launch, list.kind, id);
  if (list.kind == PatchKind::kGraphics) {
    WriteActivePatches(toolkit, launch, id, other);
  } else {
    WriteActivePatches(toolkit, launch, other, id);
  }
}

// The three documents are looked at independently: a patch may have only a
// second or third one.
void ShowDocuments(RunScreen& screen, const BrowserSettings& browser, const std::string& id) {
  auto show = [&](int number) {
    const std::string name = install::DocumentName(number, id);
    if (FileExists(screen.toolkit, name) == 0) return false;
    RunCommandLine(screen.toolkit, BrowserCommandLine(browser, " " + name + " "));
    return true;
  };
  if (!show(1)) ShowNoDocumentation(screen);
  for (int number = 2; number <= install::kDocumentsPerEntry; ++number) show(number);
}

}  // namespace

void PatchListMenu(RunScreen& screen, const InstallationTables& tables, MenuPositions& positions, LaunchState& launch,
                   PatchKind kind) {
  const PatchList list = ListOf(tables, positions, kind);
  // A position that names no entry (no active patch found yet) opens on
  // the first one, and R comes back to where the list opened.
  const std::int16_t opened = IsEntry(list, list.position) ? list.position : std::int16_t{1};
  ShellMenuServices services(screen);
  ListMenu menu(screen.toolkit, services, ListEntriesOf(list.entries));
  menu.pageMarks = true;
  menu.find = true;
  menu.keptPosition = &list.position;
  menu.rememberedEntry = [opened] { return opened; };
  menu.redraw = [&](std::int16_t&) { Redraw(screen, tables, positions, launch, list); };
  menu.bindEntry(kChooseKeys, [&](std::int16_t& selection, KeyCode key) {
    StorePair(screen.toolkit, tables, launch, list, selection);
    return key == key::kEnter ? ListMenuStep::kLeave : ListMenuStep::kRedraw;
  });
  menu.bindEntry(
      kHelpKeys,
      [&](std::int16_t& selection, KeyCode) {
        ShowDocuments(screen, tables.browser, list.entries.at(selection).id);
        return ListMenuStep::kRedraw;
      },
      "Docs");
  menu.run(opened);
}

}  // namespace td
