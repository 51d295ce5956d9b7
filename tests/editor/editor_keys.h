#pragma once
// Keys for the editor's tests, on the tests' one key vocabulary
// (support/keys.h): the ways to the entries of the editor menu, the edit menu and the colour
// editor by their names. Every way to an entry starts from Home and counts
// the moves from the menu's own table, so a reordered menu moves the keys
// with it.
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "editor/edit_table.h"
#include "editor/editor_menu.h"
#include "editor/file_editor.h"
#include "install/file_names.h"
#include "platform/terminal/key_codes.h"
#include "support/keys.h"
#include "toolkit/menu_table.h"

namespace td::test {

// Home, down to the entry at `position` of a menu, and Enter.
inline Keys ChoosePosition(int position) {
  if (position < 1) throw std::invalid_argument("no such menu entry");
  return Join({{key::kHome}, Walk(1, position), {key::kEnter}});
}
template <typename Context>
Keys Choose(const MenuTable<Context>& menu, std::string_view text) {
  return ChoosePosition(menu.positionOf(text));
}

// The editor menu's entry of a menu file.
inline int EditorMenuEntryOf(const std::string& fileName) {
  for (int entry = 1; entry <= EditorMenuTable().count(); ++entry)
    if (EditorMenuFile(entry) == fileName) return entry;
  return 0;
}
// In the editor menu: the file editor on the file.
inline Keys OpenFile(const std::string& fileName) { return ChoosePosition(EditorMenuEntryOf(fileName)); }
// In the edit menu of the file: the entry of this text.
inline Keys EditMenuEntry(const std::string& fileName, std::string_view text) {
  return Choose(EditMenuOf(KindOfFile(fileName)), text);
}
// From the main menu with MEN highlighted: the file's edit menu, then its entry.
inline Keys OpenEntry(const std::string& fileName, std::string_view text) {
  return Join({{key::kEnter}, OpenFile(fileName), EditMenuEntry(fileName, text)});
}
// From the main menu with MEN highlighted: the edit menu's fifth entry of the
// file (the settings or the patch ID).
inline Keys OpenSettings(const std::string& fileName) {
  return OpenEntry(fileName, FifthEntryText(KindOfFile(fileName)));
}

// In the edit menu, wherever its highlight: "Save changes".
inline Keys SaveChanges() { return EditMenuEntry(install::kMainMenuFile, "Save changes"); }
// In the edit menu: "Save changes", then out to the editor menu and on to the main menu.
inline Keys SaveAndLeaveEditMenu() { return Join({SaveChanges(), {key::kEsc, key::kEsc}}); }
// In an operation's list: out of it, then as SaveAndLeaveEditMenu.
inline Keys SaveAndLeave() { return Join({{key::kEsc}, SaveAndLeaveEditMenu()}); }

}  // namespace td::test
