/*
 * Answers the keys that list menus share by drawing on the run's screen, and adapts a menu-file
 * table to the entries a list menu shows. F1 and the separate help call end in one helper, so a
 * menu's own last help row appears either way.
 */
#include "program/menu_services.h"

#include "toolkit/dos_services.h"
#include "toolkit/layout.h"
#include "toolkit/list_paging.h"

namespace td {

ListColours ShellMenuServices::colours() { return {screen_.colours.menuColour, screen_.colours.highlightColour}; }

void ShellMenuServices::showKeysHelp() { keysHelp(); }

void ShellMenuServices::keysHelp() {
  if (keysHelpLastRow.empty()) {
    ShowKeysHelp(screen_);
  } else {
    ShowKeysHelpEndingWith(screen_, keysHelpLastRow);
  }
}

void ShellMenuServices::answerStatusKey(KeyCode key) {
  switch (key) {
    case key::kF1: keysHelp(); break;
    case key::kF2: ShowMoreKeysHelp(screen_); break;
    case 'm':
    case 'M': ShowMemory(screen_); break;
    default: ShowInvalidSelection(screen_); break;
  }
}

void ShellMenuServices::showInvalidSelection() { ShowInvalidSelection(screen_); }

void ShellMenuServices::openShell() {
  screen_.console().setColourNumber(screen_.colours.menuColour);
  screen_.console().clearScreen();
  RunCommandLine(screen_.toolkit, "");
}

void ShellMenuServices::showFindLine(const std::string& text) {
  ClearStatus(screen_);
  WriteAt(screen_, 2, 3, text);
}

ListMenuEntries ListEntriesOf(const MenuList& list) {
  // Both functions hold the list by reference, so it must outlive the entries; the count is read
  // afresh at each call.
  return {[&list] { return list.count; },
          [&list](int entry) -> std::string_view { return list.at(entry).title; },
          74,
          {kListPageRows, 1, 0, 5, 4}};
}

}  // namespace td
