// Menu files damaged by thousands of lines past their tables, through the
// whole program: one error screen per file, answered by one key, and the
// menu then works on the entries that fitted.
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "install/menu_columns.h"
#include "program/startup.h"
#include "support/launcher_fixture.h"

namespace td::test {
namespace {

using Status = std::array<std::string, 3>;  // rows 1 to 3, trimmed

// The run's keyboard: the scripted keys, and a picture of the status rows
// each time the error screen waits for its key.
class ErrorScreenCamera : public Keyboard {
 public:
  explicit ErrorScreenCamera(ScriptedKeyboard& keys) : keys_(keys) {}
  bool keyWaiting() override { return keys_.keyWaiting(); }
  KeyCode readKey() override {
    if (screen->rowText(3).substr(66, 8) == "Error = ")
      shots.push_back(
          {RightTrimmed(screen->rowText(1)), RightTrimmed(screen->rowText(2)), RightTrimmed(screen->rowText(3))});
    return keys_.readKey();
  }
  bool waitForKey(int milliseconds) override { return keys_.waitForKey(milliseconds); }

  const TextScreen* screen = nullptr;
  std::vector<Status> shots;

 private:
  ScriptedKeyboard& keys_;
};

// `count` lines of a list file: "<label> n" as titles, the same id on each.
std::vector<std::string> Lines(install::MenuFileKind kind, const std::string& label, int count) {
  using install::MenuField;
  std::vector<std::string> lines;
  for (int n = 1; n <= count; ++n) {
    std::string line;
    if (kind != install::MenuFileKind::kAddons) install::WriteField(line, kind, MenuField::kId, "P01");
    install::WriteField(line, kind, MenuField::kTitle, label + " " + std::to_string(n));
    lines.push_back(line);
  }
  return lines;
}

struct Case {
  std::string file;
  std::string argument;       // the hand-off the run starts with
  std::vector<KeyCode> keys;  // after the error screen's key: into the list, then End
  std::string note;           // row 2 of the error screen, trimmed
  std::string lastShown;      // the marked entry after End
};

TEST(SurplusLines, OneErrorScreenPerDamagedFileThenTheMenuWorksOnWhatFitted) {
  using install::MenuFileKind;
  const Case cases[] = {
      {"TARNDECK.CFG",
       "MAIN",
       {key::kEnd},
       std::string(7, ' ') + "4999 lines past the end of the table in TARNDECK.CFG were ignored.",
       "Item 18"},
      {"ADDON.CFG",
       "ADD",
       {key::kEnd},
       std::string(8, ' ') + "4000 lines past the end of the table in ADDON.CFG were ignored.",
       "Add-on 600"},
      // Into the game from the main menu; the game menu opens on Graphics.
      {"GRAPHICS.WL6",
       "MAIN",
       {key::kEnter, key::kEnd},
       std::string(7, ' ') + "3000 lines past the end of the table in GRAPHICS.WL6 were ignored.",
       "Graphics 600"},
      {"LEVELS.WL6",
       "MAIN",
       {key::kDown, key::kEnter, key::kEnd},
       std::string(10, ' ') + "1 line past the end of the table in LEVELS.WL6 was ignored.",
       "Levels 600"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    LauncherProgram game;
    HeadlessProgram& program = game.program;
    std::vector<std::string> mainMenu = {MenuLine("TXT", "/S", "LIST", "C:\\TD"),
                                         MenuLine("WL6", LauncherProgram::kGameTitle, "WOLF3D", "C:\\GAMES\\WOLF3D")};
    const int items = c.file == "TARNDECK.CFG" ? 19 + 4999 - 1 : 1;
    for (int n = 1; n <= items; ++n) mainMenu.push_back(MenuLine("TD1", "Item " + std::to_string(n)));
    program.writeProgramFile("TARNDECK.CFG", mainMenu);
    program.writeProgramFile("ADDON.CFG", Lines(MenuFileKind::kAddons, "Add-on", c.file == "ADDON.CFG" ? 4600 : 3));
    program.writeProgramFile("MENUFLAG.ADD", {"1,1"});
    game.writeGraphics(Lines(MenuFileKind::kGraphics, "Graphics", c.file == "GRAPHICS.WL6" ? 3600 : 600));
    game.writeLevels(Lines(MenuFileKind::kLevels, "Levels", c.file == "LEVELS.WL6" ? 601 : 600));
    game.writeActive("P01", "P01");

    ErrorScreenCamera camera(program.keys);
    Machine machine(program.display, camera, program.speaker, program.memory, program.disk, program.interpreter);
    camera.screen = &machine.screen;
    std::vector<KeyCode> keys = {' '};
    if (c.argument == "MAIN" && c.file != "TARNDECK.CFG") keys.insert(keys.begin(), key::kEnter);  // the game
    keys.insert(keys.end(), c.keys.begin(), c.keys.end());
    program.keys.push(keys);
    EXPECT_THROW(RunTarnDeck(machine, HandOffFor(c.argument), program.menus,
                             [&](int number) { program.errorsShown.push_back(number); }),
                 KeysExhausted);

    EXPECT_EQ(program.errorsShown, std::vector<int>{9});
    EXPECT_EQ(program.keys.keysRead, static_cast<int>(keys.size()));
    ASSERT_EQ(camera.shots.size(), 1u);
    EXPECT_EQ(camera.shots[0][0], std::string(28, ' ') + "Subscript out of range.");
    EXPECT_EQ(camera.shots[0][1], c.note);
    EXPECT_EQ(camera.shots[0][2], std::string(66, ' ') + "Error =  9");

    // End went to the last entry that fitted.
    int marked = 0;
    for (int row = 5; row <= 23 && marked == 0; ++row)
      if (machine.screen.at(row, 4).attribute == 112) marked = row;
    ASSERT_NE(marked, 0);
    EXPECT_EQ(RightTrimmed(machine.screen.rowText(marked).substr(3, 74)), c.lastShown);
  }
}

}  // namespace
}  // namespace td::test
