#pragma once
// The whole program with the launcher, the editor menu and the file editor,
// for the edit menu's fifth entry (the keys to it and back are in
// editor_keys.h; the main menu opens on its first item, the editor's).
#include <string>
#include <vector>

#include "editor/editor_keys.h"
#include "editor/editor_menus.h"
#include "editor/file_editor.h"
#include "launcher/launcher_menus.h"
#include "support/headless_program.h"

namespace td::test {

inline constexpr int kHighlightColour = 112;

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
