#pragma once
// The whole program with the launcher, the editor menu and the file editor,
// for the edit menu's fifth entry: keys from the main menu (opening on its
// first item, the editor's) to the entry list, typing, and the way back to
// the main menu after "Save changes".
#include <string>
#include <vector>

#include "editor/editor_menus.h"
#include "editor/file_editor.h"
#include "launcher/launcher_menus.h"
#include "support/headless_program.h"

namespace td::test {

inline constexpr int kHighlightColour = 112;

inline std::vector<KeyCode> Then(std::vector<KeyCode> keys, const std::vector<KeyCode>& more) {
  keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}

inline std::vector<KeyCode> Typed(const std::string& text) { return std::vector<KeyCode>(text.begin(), text.end()); }

// The field cleared, the text typed and Enter.
inline std::vector<KeyCode> Replaced(const std::string& text) {
  return Then(Then({key::kAltC}, Typed(text)), {key::kEnter});
}

// MEN as the main menu's highlighted item, editor-menu entry `file` (2 the
// main menu, 3 the add-ons, 4 GRAPHICS.WL6, 5 LEVELS.WL6), then the edit
// menu's fifth entry.
inline std::vector<KeyCode> ToFifthEntry(int file) {
  std::vector<KeyCode> keys = {key::kEnter};
  for (int i = 1; i < file; ++i) keys.push_back(key::kDown);
  keys.push_back(key::kEnter);
  return Then(keys, {key::kDown, key::kDown, key::kDown, key::kDown, key::kEnter});
}

// From the entry list: leave it, "Save changes" (the entry after the one
// the edit menu remembers), then back to the editor menu and the main menu.
inline const std::vector<KeyCode> kSaveAndLeave = {key::kEsc, key::kDown, key::kEnter, key::kEsc, key::kEsc};

// The menus of the whole program, with the editor's.
inline void AddAllMenus(HeadlessProgram& program) {
  program.menus = LauncherMenus();
  AddEditorMenus(program.menus);
  AddFileEditor(program.menus);
}

// The list row (1 to 19) in the highlight colour, 0 for none.
inline int MarkedListRow(const HeadlessProgram& program) {
  for (int r = 5; r <= 23; ++r)
    if (program.attributeAt(r, 4) == kHighlightColour) return r - 4;
  return 0;
}

// A screen row's text from column 4, `width` characters.
inline std::string AtColumn4(const HeadlessProgram& program, int row, int width) {
  return program.row(row).substr(3, static_cast<std::size_t>(width));
}

// Row 1 without the blanks that centre it.
inline std::string Heading(const HeadlessProgram& program) {
  const std::string row = program.trimmedRow(1);
  const std::size_t start = row.find_first_not_of(' ');
  return start == std::string::npos ? std::string() : row.substr(start);
}

}  // namespace td::test
