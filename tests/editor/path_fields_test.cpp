// The editor's path fields on Linux and its save, in the whole program on
// the headless screen: the notes of every path step, a folder that does not
// exist named and stored only on Enter, and a save that fails naming the
// file and the cause.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <fstream>
#include <string>
#include <vector>

#include "editor/settings_fixture.h"
#include "install/file_names.h"
#include "support/launcher_fixture.h"

namespace td::test {
namespace {

const std::string kAddonTitle = "Chokage";

class PathFieldsTest : public ::testing::Test {
 protected:
  PathFieldsTest() {
    program.install({MenuLine("BAT", "Shelf"), MenuLine("MEN", "Edit menus"), MenuLine("TXT", "/S", "LIST", "C:\\TD"),
                     MenuLine("WL6", "Wolfenstein 3-D", "WOLF3D", "C:\\GAMES\\WOLF3D"),
                     MenuLine("ADD", "Stand-alone add-ons"), MenuLine("END", "Leave")});
    AddAllMenus(program);
    program.writeProgramFile(install::kAddonFile, {AddonLine(kAddonTitle, "CHOKAGE", "C:\\GAMES\\CHOKAGE")});
    for (const char* folder : {"GAMES/WOLF3D", "GAMES/CHOKAGE", "My Games/Wolf 3D"}) program.folder.makeFolder(folder);
  }
  bool run(const std::vector<KeyCode>& keys) { return program.runKeys("MAIN", keys); }
  std::string addonPath() const { return program.programFile(install::kAddonFile).substr(122, 132); }
  // A status row without the blanks around it.
  std::string status(int row) const {
    const std::string text = program.trimmedRow(row);
    const std::size_t start = text.find_first_not_of(' ');
    return start == std::string::npos ? "" : text.substr(start);
  }

  HeadlessProgram program;
};

const std::vector<KeyCode> kAddonPathStep = Then(OpenSettings(install::kAddonFile), {key::kEnter});

const std::string kDosPathNote = "Note: A DOS path needs its drive, colon and backslashes; C:\\ is Linux /.";
const std::string kDosExample = "Example: C:\\TARNDECK\\CHOKAGE is the Linux folder /TARNDECK/CHOKAGE";
const std::string kLinuxPath = "A Linux path works as typed, blanks and long folder names included.";
const std::string kLinuxExample = "Example: /home/ann/games/WOLF3D or /home/ann/My Games/Spear of Destiny";

// Each path step says how a Linux folder is written, within the frame.
TEST_F(PathFieldsTest, EveryPathStepSaysHowALinuxFolderIsWritten) {
  const std::vector<std::pair<int, std::string>> fourRows = {
      {16, kDosPathNote}, {17, kDosExample}, {18, ""}, {19, kLinuxPath}, {20, kLinuxExample}};
  const struct {
    const char* what;
    std::vector<KeyCode> keys;
    std::vector<std::pair<int, std::string>> rows;
  } cases[] = {
      {"a new add-on", Then(OpenEntry(install::kAddonFile, "Add entries"), Entered("Foo")), fourRows},
      {"a new main-menu item",
       Then(OpenEntry(install::kMainMenuFile, "Add entries"), EachEntered({"wl1", "Shareware"})),
       {{16, "A DOS path needs its drive, colon and backslashes; C:\\ is Linux /."},
        {17, kLinuxPath},
        {18, "Example: C:\\TARNDECK\\CHOKAGE, /home/ann/games/WOLF3D, /home/ann/My Games"},
        {19, ""}}},
      {"an add-on's path", kAddonPathStep, fourRows},
      // The settings list: Main Menu Title, Text file Browser, the game.
      {"a game's path", Then(OpenSettings(install::kMainMenuFile), {key::kDown, key::kDown, key::kEnter}), fourRows},
      {"the browser's path",
       Then(OpenSettings(install::kMainMenuFile), {key::kDown, key::kEnter}),
       {{16, kDosPathNote},
        {17, kDosExample},
        {19, kLinuxPath},
        {20, kLinuxExample},
        {22, "If the text file browser is in your command path, or in the TarnDeck"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    run(c.keys);
    for (const auto& [row, text] : c.rows) {
      EXPECT_EQ(RightTrimmed(AtColumn4(program, row, 75)), text) << row;
      // The last column inside the frame stays free.
      EXPECT_EQ(program.row(row)[77], ' ') << row;
    }
    for (int row = 5; row <= 23; ++row) {
      EXPECT_EQ(program.row(row).find("Win9x"), std::string::npos) << row;
      EXPECT_EQ(program.row(row).find("PROGRA~1"), std::string::npos) << row;
    }
  }
}

// A folder that does not exist is named on the status rows; Enter stores it
// all the same, any other key opens the field again on the path typed.
TEST_F(PathFieldsTest, AMissingFolderIsNamedAndStoredOnlyOnEnter) {
  const std::string missing = "/srv/games/Not Mounted Yet";
  run(Then(kAddonPathStep, Replaced(missing)));
  // The message goes on in row 2 after a whole word.
  EXPECT_EQ(program.trimmedRow(1), "     " + missing + " does not exist yet; the addon will not start");
  EXPECT_EQ(program.trimmedRow(2), "     until it does.");
  EXPECT_EQ(program.trimmedRow(3), "     Press Enter to store it all the same, any other key to edit it again");
  EXPECT_EQ(program.speaker.beeps, 1);

  run(Then(Then(kAddonPathStep, Replaced(missing)), {'x'}));
  EXPECT_EQ(Heading(program), "Edit the path to " + kAddonTitle + "...");
  EXPECT_EQ(AtColumn4(program, 7, 74), FixedText(missing, 74));
  // Edited, not typed anew: the last word taken off, the rest asked about.
  run(Then(Then(kAddonPathStep, Replaced(missing)),
           Join({{'x', key::kEnd}, std::vector<KeyCode>(4, key::kBackspace), {key::kEnter}})));
  EXPECT_EQ(program.trimmedRow(1), "     /srv/games/Not Mounted does not exist yet; the addon will not start until");
  EXPECT_EQ(program.trimmedRow(2), "     it does.");
  run(Then(Then(kAddonPathStep, Replaced(missing)), Join({{'x', key::kEsc}, SaveAndLeave()})));
  EXPECT_EQ(addonPath(), FixedText("C:\\GAMES\\CHOKAGE", 132));

  run(Then(Then(kAddonPathStep, Replaced(missing)), {key::kEnter}));
  EXPECT_EQ(Heading(program), "Edit the command for " + kAddonTitle + "...");
  run(Then(Then(kAddonPathStep, Replaced(missing)), Join({{key::kEnter, key::kEsc}, SaveAndLeave()})));
  EXPECT_EQ(addonPath(), FixedText(missing, 132));
  EXPECT_TRUE(program.errorsShown.empty());
}

// A path goes into the file as typed, letters in the case given (a Linux
// folder's name is case-sensitive); only a drive letter is put in capitals.
TEST_F(PathFieldsTest, APathIsStoredAsTypedButForItsDriveLetter) {
  program.folder.makeFolder("home/ann/games/Cool Mod");
  const std::string linux = "/home/ann/games/Cool Mod";
  const auto settings = [](const std::string& typed) {
    return Then(Then(kAddonPathStep, Replaced(typed)), Then({key::kEsc}, SaveAndLeave()));
  };
  const auto added = [](const std::string& file, const std::vector<std::string>& typed) {
    return Then(OpenEntry(file, "Add entries"), Then(EachEntered(typed), Then({'x'}, SaveAndLeaveEditMenu())));
  };
  const struct {
    const char* what;
    std::vector<KeyCode> keys;
    std::string file;
    std::string stored;  // with the blank after it
  } cases[] = {
      {"an add-on's path, Linux", settings(linux), install::kAddonFile, linux + " "},
      {"an add-on's path, DOS", settings("c:\\home\\ann\\games\\Cool Mod"), install::kAddonFile,
       "C:\\home\\ann\\games\\Cool Mod "},
      {"a new add-on", added(install::kAddonFile, {"Foo", linux, "foo", "5"}), install::kAddonFile, linux + " "},
      {"a new main-menu game", added(install::kMainMenuFile, {"wl1", "Shareware", linux, "wolf3d"}),
       install::kMainMenuFile, linux + " "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string before = program.programFile(c.file);
    run(c.keys);
    const std::string saved = program.programFile(c.file);
    EXPECT_NE(saved, before);
    EXPECT_NE(saved.find(c.stored), std::string::npos) << saved;
    program.writeProgramBytes(c.file, before);
  }
}

// A folder that exists goes on at once, a DOS path or one with blanks and
// long names; a path without a drive is taken on the program's drive. A
// blank path is no folder to ask about.
TEST_F(PathFieldsTest, AnExistingFolderIsStoredAtOnce) {
  for (const std::string path : {"c:\\games\\wolf3d", "\\My Games\\Wolf 3D", "c:/my games/WOLF 3D", ""}) {
    SCOPED_TRACE(path);
    program.speaker.beeps = 0;
    run(Then(kAddonPathStep, Replaced(path)));
    EXPECT_EQ(Heading(program), "Edit the command for " + kAddonTitle + "...");
    EXPECT_EQ(program.speaker.beeps, 0);
  }
}

// A new main-menu item is asked about too, and the text browser's folder
// is named as the browser's.
TEST_F(PathFieldsTest, NewItemsAndTheBrowserAreAskedAboutToo) {
  run(Then(OpenEntry(install::kMainMenuFile, "Add entries"), EachEntered({"wl1", "Shareware", "c:\\nowhere"})));
  EXPECT_EQ(program.trimmedRow(1), "     c:\\nowhere does not exist yet; the game will not start until it does.");
  run(Then(OpenSettings(install::kMainMenuFile), Then({key::kDown, key::kEnter}, Replaced("c:\\util"))));
  EXPECT_EQ(program.trimmedRow(1), "     c:\\util does not exist yet; the browser will not start until it does.");
}

// The main menu's path column is 128 wide and its field shows 74: a longer
// path is pointed out when the field opens, and an edit clears the rest.
TEST_F(PathFieldsTest, TextPastTheVisibleFieldIsPointedOutAndClearedByAnEdit) {
  const std::string longPath = "C:\\GAMES\\WOLF3D" + std::string(70, ' ') + "HIDDEN";
  program.writeProgramFile(install::kMainMenuFile,
                           {MenuLine("MEN", "Edit menus"), MenuLine("WL6", "Wolfenstein 3-D", "WOLF3D", longPath)});
  const std::vector<KeyCode> toPath = Then(OpenSettings(install::kMainMenuFile), {key::kEnter});
  run(toPath);
  EXPECT_EQ(status(2), "This field holds 91 characters and shows 74: Enter keeps the 74 shown.");
  run(Then(toPath, Join({{key::kEnter, key::kEsc}, SaveAndLeave()})));
  const std::string saved = program.programFile(install::kMainMenuFile);
  EXPECT_EQ(saved.find("HIDDEN"), std::string::npos);
  EXPECT_EQ(saved.substr(258 + 126, 128), FixedText("C:\\GAMES\\WOLF3D", 128));
}

// The error screen of a save that failed: the message, the file and the
// cause on the free row, the number; one screen, and the file as it was.
class FailedSaveTest : public PathFieldsTest {
 protected:
  void saveAndExpect(int number, const std::string& message, const std::string& cause) {
    const std::string before = program.programFile(install::kAddonFile);
    run(Then(Then(kAddonPathStep, Replaced("c:\\games\\wolf3d")), Join({{key::kEsc, key::kEsc}, SaveChanges()})));
    EXPECT_EQ(program.errorsShown, std::vector<int>{number});
    EXPECT_EQ(status(1), message);
    EXPECT_EQ(status(2), std::string(install::kAddonFile) + " could not be written: " + cause);
    EXPECT_EQ(program.trimmedRow(3).substr(66), "Error =  " + std::to_string(number));
    EXPECT_EQ(program.programFile(install::kAddonFile), before);
  }
};

TEST_F(FailedSaveTest, AReadOnlyFileNamesTheFileAndTheCause) {
  const std::string file = program.folder.at("TD/" + std::string(install::kAddonFile));
  // Root writes through the permission bits; an immutable file it cannot.
  if (std::system(("chattr +i '" + file + "' 2>/dev/null").c_str()) != 0)
    GTEST_SKIP() << "chattr +i is not available here, so no file is read-only for this user";
  saveAndExpect(70, "Permission denied.", "read-only or access denied");
  ASSERT_EQ(std::system(("chattr -i '" + file + "'").c_str()), 0);
}

// The program folder on a small tmpfs that is full.
TEST_F(FailedSaveTest, AFullDiskNamesTheFileAndTheCause) {
  const std::string folder = program.folder.at("TD");
  const std::string keep = program.folder.at("kept");
  ASSERT_EQ(std::system(("cp -a '" + folder + "' '" + keep + "'").c_str()), 0);
  if (mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "a tmpfs cannot be mounted here (not root), so no disk can be filled";
  struct Unmount {
    std::string at;
    ~Unmount() { umount2(at.c_str(), MNT_DETACH); }
  } unmount{folder};
  ASSERT_EQ(std::system(("cp -a '" + keep + "'/. '" + folder + "'").c_str()), 0);
  {
    std::ofstream filler(folder + "/FILLER", std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), block.size())) {
    }
  }
  saveAndExpect(61, "Disk full.", "the disk is full");
}

}  // namespace
}  // namespace td::test
