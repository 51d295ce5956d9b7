#pragma once
// The run's answers to the keys the list menus share, for the toolkit's
// list-menu loop, and the entries of a list menu over a menu-file table.
#include "program/run.h"
#include "toolkit/list_menu.h"

namespace td {

class ShellMenuServices final : public ListMenuServices {
 public:
  explicit ShellMenuServices(RunScreen& screen) : screen_(screen) {}

  // The menu colour and the highlight colour.
  ListColours colours() override;
  void showKeysHelp() override;
  // F1 and F2 the key help, m or M the memory figures; any other key is an
  // invalid selection.
  void answerStatusKey(KeyCode key) override;
  void showInvalidSelection() override;
  // The screen cleared in the menu colour, then the interactive command
  // interpreter in the current folder.
  void openShell() override;
  // In the background colour.
  void showFindLine(const std::string& text) override;

  // The last row of the key help (F1, and ? and / where they show it) when
  // the menu's keys differ from those the usual one names; empty: the usual.
  std::string keysHelpLastRow;

 private:
  void keysHelp();

  RunScreen& screen_;
};

// The titles of a table's rows, one column of 19 in the menu frame.
ListMenuEntries ListEntriesOf(const MenuList& list);

}  // namespace td
