#include "program/menu_services.h"

#include "program/layout.h"
#include "toolkit/dos_services.h"
#include "toolkit/list_paging.h"

namespace td {

ListColours ShellMenuServices::colours() { return {run_.colours.menuColour, run_.colours.highlightColour}; }

void ShellMenuServices::showKeysHelp() { ShowKeysHelp(run_); }

void ShellMenuServices::answerStatusKey(KeyCode key) {
  switch (key) {
    case key::kF1: ShowKeysHelp(run_); break;
    case key::kF2: ShowMoreKeysHelp(run_); break;
    case 'm':
    case 'M': ShowMemory(run_); break;
    default: ShowInvalidSelection(run_); break;
  }
}

void ShellMenuServices::showInvalidSelection() { ShowInvalidSelection(run_); }

void ShellMenuServices::openShell() {
  run_.console().setColourNumber(run_.colours.menuColour);
  run_.console().clearScreen();
  RunCommandLine(run_.toolkit, "");
}

void ShellMenuServices::showFindLine(const std::string& text) {
  ClearStatus(run_);
  WriteAt(run_, 2, 3, text);
}

ListMenuEntries ListEntriesOf(const MenuList& list) {
  return {[&list] { return list.count; },
          [&list](int entry) -> std::string_view { return list.at(entry).title; },
          74,
          {kListPageRows, 1, 0, 5, 4}};
}

}  // namespace td
