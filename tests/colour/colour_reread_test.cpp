// Leaving the colour editor without saving takes the colours back from
// COLOR.CFG: a colour changed on a choice screen is seen at once, and gone
// again once the editor is left by "Return to editor menu" or by Esc. The editor menu is then drawn in the file's
// colours.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "colour/colour_editor.h"
#include "editor/editor_keys.h"
#include "editor/editor_menu.h"
#include "editor/editor_menus.h"
#include "install/file_names.h"
#include "support/headless_program.h"

namespace td::test {
namespace {

// COLOR.CFG of the installation: menu 23, border 31, highlight 112, border
// type 2, background 7.
const std::string kColours = "23,31,112,2,7\r\n";
constexpr int kMenu = 23;

// Main menu -> editor menu -> colour editor -> menu colour; one colour to
// the right, chosen, and back in the colour editor.
const Keys kChangeMenuColour = Join({{key::kEnter},
                                     Choose(EditorMenuTable(), "Colors"),
                                     Choose(ColourEditorMenu(), "Menu color"),
                                     {key::kRight, key::kEnter, key::kEsc}});

HeadlessProgram& RunFresh(std::unique_ptr<HeadlessProgram>& program, const std::vector<KeyCode>& keys) {
  program = std::make_unique<HeadlessProgram>();
  program->install({MenuLine("BAT", "Shelf"), MenuLine("MEN", "Edit menus"), MenuLine("END", "Leave")});
  AddEditorMenus(program->menus);
  program->runKeys("MAIN", keys);
  return *program;
}

std::string Title(const HeadlessProgram& program, int column, std::size_t length) {
  return program.row(1).substr(column - 1, length);
}

TEST(ColourReread, LeavingTheColourEditorTakesTheFilesColoursBack) {
  std::unique_ptr<HeadlessProgram> program;
  // The change is seen in the colour editor (its second entry, unlit).
  HeadlessProgram& changed = RunFresh(program, kChangeMenuColour);
  ASSERT_EQ(Title(changed, 33, 12), "Color Editor");
  const int changedColour = changed.attributeAt(6, 4);
  ASSERT_NE(changedColour, kMenu);

  const struct {
    const char* name;
    std::vector<KeyCode> leave;
  } cases[] = {
      {"Return to editor menu", Choose(ColourEditorMenu(), "Return to editor menu")},
      {"Esc", {key::kEsc}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessProgram& left = RunFresh(program, Then(kChangeMenuColour, c.leave));
    ASSERT_EQ(Title(left, 33, 15), "TarnDeck Editor");
    // The editor menu's second entry (unlit) in the file's menu colour, and
    // the choice screen of the colour editor, entered again, on it too.
    EXPECT_EQ(left.attributeAt(6, 4), kMenu);
    EXPECT_EQ(left.programFile(install::kColourFile), kColours);
    HeadlessProgram& again = RunFresh(program, Then(Then(kChangeMenuColour, c.leave), {key::kEnter}));
    ASSERT_EQ(Title(again, 33, 12), "Color Editor");
    EXPECT_EQ(again.attributeAt(6, 4), kMenu);
  }
}

}  // namespace
}  // namespace td::test
