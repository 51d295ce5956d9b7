/*
 * Answers a list menu's requests from the one shared run_: its colours are read straight from it,
 * and the rest goes to free functions that take it.
 */
#include "shell/menu_services.h"

#include "shell/layout.h"
#include "toolkit/list_paging.h"

namespace td {

ListColours ShellMenuServices::colours() { return {run_.colours.menuColour, run_.colours.highlightColour}; }

void ShellMenuServices::showKeysHelp() { ShowKeysHelp(run_); }

void ShellMenuServices::answerStatusKey(KeyCode key) { AnswerStatusKey(run_, key); }

void ShellMenuServices::showInvalidSelection() { ShowInvalidSelection(run_); }

void ShellMenuServices::openShell() { OpenShell(run_); }

void ShellMenuServices::showFindLine(const std::string& text) {
  ClearStatus(run_);
  WriteAt(run_, 2, 3, text);
}

ListMenuEntries ListEntriesOf(const MenuList& list) {
  // Both callbacks hold the list by reference, so it must outlive the returned entries.
  return {[&list] { return list.count; },
          [&list](int entry) -> std::string_view { return list.at(entry).title; },
          74,
          {kListPageRows, 1, 0, 5, 4}};
}

}  // namespace td
