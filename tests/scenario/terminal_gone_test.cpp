// The whole program when its input ends (the terminal went away) at each
// kind of wait for a key: the run stops there with the terminal-gone
// status, runs nothing, writes no launch and leaves every file, the flag
// file's name included, as it stood at that moment.
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <map>

#include <gtest/gtest.h>

#include "install/hand_off.h"
#include "install/menu_columns.h"
#include "launcher/launcher_menus.h"
#include "program/error_screen.h"
#include "support/headless_program.h"
#include "support/keys.h"
#include "support/launcher_fixture.h"

namespace td::test {
namespace {

namespace fs = std::filesystem;

using Files = std::map<std::string, std::string>;

std::string AddonLine(const std::string& title, const std::string& command, const std::string& path) {
  using install::MenuField;
  const install::MenuFileKind kind = install::MenuFileKind::kAddons;
  std::string line = install::BlankMenuLine();
  install::WriteField(line, kind, MenuField::kTitle, title);
  install::WriteField(line, kind, MenuField::kCommand, command);
  install::WriteField(line, kind, MenuField::kPath, path);
  install::WriteField(line, kind, MenuField::kDelay, " 1");
  return line;
}

// Main menu: the game (row 1), the add-ons (row 2), a game without lists
// or folder (row 3), a game whose active patch its list lacks (row 4), END.
struct Shelf {
  Shelf() {
    program.install({MenuLine("BAT", "Shelf"), MenuLine("WL6", "Wolfenstein 3-D", "WOLF3D", "C:\\GAMES\\WOLF3D"),
                     MenuLine("ADD", "Add-ons"), MenuLine("SOD", "Spear", "SPEAR", "C:\\GAMES\\NOWHERE"),
                     MenuLine("WL1", "Shareware", "WOLF3D", "C:\\GAMES\\WOLF3DSW"), MenuLine("END", "Leave")});
    program.menus = LauncherMenus();
    program.writeProgramFile("GRAPHICS.WL6", {PatchLine("A01", "Blue walls")});
    program.writeProgramFile("LEVELS.WL6", {PatchLine("B01", "Castle", "-nowait")});
    program.writeProgramFile("GRAPHICS.WL1", {PatchLine("E01", "Grey walls")});
    program.writeProgramFile("LEVELS.WL1", {PatchLine("F01", "Short levels")});
    program.writeProgramFile("ADDON.CFG", {AddonLine("Operation", "OPERATIO", "C:\\ADDONS\\OPERATIO")});
    program.folder.write("GAMES/WOLF3D/ACTIVE.WL6", "\"A01\",\"B01\"\r\n");
    program.folder.write("GAMES/WOLF3D/vswap.wl6", "own");
    program.folder.write("GAMES/WOLF3D/vswap.a01", "patch");
    program.folder.write("GAMES/WOLF3DSW/ACTIVE.WL1", "\"Z99\",\"   \"\r\n");
    program.folder.makeFolder("ADDONS/OPERATIO");
  }

  // Every file below C:, by its path there.
  Files files() const {
    Files all;
    for (const auto& entry : fs::recursive_directory_iterator(program.folder.path()))
      if (entry.is_regular_file()) {
        const std::string relative = fs::relative(entry.path(), program.folder.path()).string();
        all[relative] = program.folder.read(relative);
      }
    return all;
  }

  std::vector<std::string> flagFiles() const {
    std::vector<std::string> flags;
    for (const std::string& name : program.folder.list("TD"))
      if (name.rfind("MENUFLAG.", 0) == 0) flags.push_back(name);
    return flags;
  }

  HeadlessProgram program;
};

TEST(TerminalGone, TheRunStopsAtTheWaitWithTheFlagAsItStood) {
  using namespace key;
  struct Case {
    const char* where;
    std::string start;                  // the hand-off menu; its flag file is in place
    std::vector<KeyCode> keys;          // typed before the input ends
    std::string flag;                   // the one flag file afterwards
    std::pair<int, std::string> shown;  // a row of the waiting screen, and a text on it
  };
  const std::string help = "To move the highlighted window";
  const Case cases[] = {
      {"main menu", "MAIN", {kDown}, "MENUFLAG.TRN", {1, " Shelf "}},
      {"key help", "MAIN", {kF1}, "MENUFLAG.TRN", {1, help}},
      {"game menu", "MAIN", {kEnter}, "MENUFLAG.WL6", {1, " Wolfenstein 3-D "}},
      {"game menu after playing", "WL6", {kDown}, "MENUFLAG.WL6", {1, " Wolfenstein 3-D "}},
      {"graphics list", "MAIN", {kEnter, kEnter}, "MENUFLAG.WL6", {1, "Wolfenstein 3-D graphics"}},
      {"levels list",
       "MAIN",
       Then({kEnter}, ToEntry("Levels"), {kEnter}),
       "MENUFLAG.WL6",
       {1, "Wolfenstein 3-D levels"}},
      {"play refused",
       "MAIN",
       Then(ToEntry("Shareware"), {kEnter}, ToEntry("Play the game"), {kEnter}),
       "MENUFLAG.WL1",
       {3, "Press any key to continue..."}},
      {"add-on menu", "MAIN", Then(ToEntry("Add-ons"), {kEnter}), "MENUFLAG.ADD", {1, " Add-ons "}},
      {"add-on menu after a launch", "ADD", {kDown}, "MENUFLAG.ADD", {1, " Add-ons "}},
      {"find in the add-on list",
       "MAIN",
       Then(ToEntry("Add-ons"), {kEnter, 'f', 'O'}),
       "MENUFLAG.ADD",
       {2, "find ? : O"}},
      {"back from a shell", "MAIN", Then(ToEntry("Add-ons"), {kEnter, 's'}), "MENUFLAG.ADD", {1, " Add-ons "}},
      {"error screen", "MAIN", Then(ToEntry("Spear"), {kEnter}), "MENUFLAG.SOD", {3, "Error =  53"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.where);
    Shelf shelf;
    HeadlessProgram& run = shelf.program;
    if (test.start != "MAIN")
      std::rename(run.folder.at("TD/MENUFLAG.TRN").c_str(), run.folder.at("TD/MENUFLAG." + test.start).c_str());
    run.keys.push(test.keys);
    run.keys.closeInput();

    EXPECT_EQ(run.run(test.start), install::kTerminalGoneStatus);

    EXPECT_EQ(run.keys.remaining(), 0u);
    EXPECT_NE(run.row(test.shown.first).find(test.shown.second), std::string::npos) << run.row(test.shown.first);
    EXPECT_EQ(shelf.flagFiles(), std::vector<std::string>{test.flag});
    EXPECT_FALSE(run.hasProgramFile("TARNDECK.BAT"));
    // Only a shell asked for by its key ran; no game, no add-on.
    for (const std::string& line : run.commandLines()) EXPECT_EQ(line, "/bin/sh");
  }
}

// Nothing but the flag's name changes on the way: the positions it holds,
// the active patches and the game's files stay as they were.
TEST(TerminalGone, NoFileIsWrittenOnTheWayOut) {
  Shelf shelf;
  HeadlessProgram& program = shelf.program;
  Files before = shelf.files();
  program.keys.push({key::kEnter, key::kEnter, key::kDown});
  program.keys.closeInput();

  EXPECT_EQ(program.run("MAIN"), install::kTerminalGoneStatus);

  Files after = shelf.files();
  ASSERT_EQ(after.count("TD/MENUFLAG.WL6"), 1u);
  after["TD/MENUFLAG.TRN"] = after["TD/MENUFLAG.WL6"];
  after.erase("TD/MENUFLAG.WL6");
  EXPECT_EQ(after, before);
}

// An error raised by a destructor while the run unwinds from the end of
// the input shows its screen but does not wait: a second throw out of the
// destructor would end the program on the spot.
TEST(TerminalGone, AnErrorOnTheWayOutDoesNotWaitForAKey) {
  HeadlessProgram program;
  program.keys.closeInput();
  td::RunScreen run(program.machine);
  run.toolkit.installErrorHandler([&run](int number) { ErrorScreen(run, number, ""); });
  struct FailsOnClose {
    td::RunScreen& run;
    ~FailsOnClose() { run.toolkit.raise(61); }
  };
  bool ended = false;
  try {
    FailsOnClose file{run};
    run.machine.readKey();
  } catch (const TerminalInputClosed&) {
    ended = true;
  }
  EXPECT_TRUE(ended);
  EXPECT_NE(program.row(3).find("Error =  61"), std::string::npos) << program.row(3);
}

}  // namespace
}  // namespace td::test
