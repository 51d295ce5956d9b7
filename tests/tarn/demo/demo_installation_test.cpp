// tarn --make-demo: the installation it writes must be one the menu program
// and the launch script can work with: fields at their columns, DOS paths
// that lead to the folders made, executable stand-ins, patches whose marker
// files exist.
#include "tarn/demo/demo_installation.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "install/menu_columns.h"
#include "platform/dos/dos_disk.h"
#include "support/temp_folder.h"

namespace td {
namespace {

namespace fs = std::filesystem;

// Splits at each CR LF and drops it, so a line's size counts only its fields. The loop leaves
// start just past the last CR LF, which equals the text's size only if the text ends with one:
// "a\r\nb\r\n" gives a and b, while "a\r\nb" gives just a and fails the check. Empty text gives no
// lines and passes.
std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  EXPECT_EQ(start, text.size()) << "text after the last CR LF";
  return lines;
}

using install::MenuField;
using install::MenuFileKind;

std::string MainField(const std::string& line, MenuField field) {
  return install::ReadField(line, MenuFileKind::kMainMenu, field);
}

// The permission bits must be exactly 0755, not merely executable for the owner. A missing file or
// a folder gives false.
bool Executable(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 0777) == 0755;
}

// C: is the temporary folder, so the demo's DOS paths start with C:\SHELF.
class DemoInstallationTest : public ::testing::Test {
 protected:
  // Uses root_ for both the drive and the second argument, which works because members are
  // initialised in declaration order and root_ is declared before disk_.
  DemoInstallationTest() : disk_({{'C', root_.path()}}, root_.path()) {
    const tarn::Outcome made = WriteDemoInstallation(root_.at("SHELF"), {{'C', root_.path()}});
    // A gtest ASSERT cannot return out of a constructor, so a failed write is recorded with EXPECT
    // and the test body still runs.
    made_ = made.ok();
    EXPECT_TRUE(made_) << made.message();
  }

  std::string program(const std::string& name) const { return root_.read("SHELF/TARNDECK/" + name); }
  // The host folder a DOS path names, which must exist.
  std::string folderOf(const std::string& dosPath) const {
    // The path is returned even when the folder is missing. The failure is recorded here, and the
    // caller's own checks then go on with that path.
    std::string host = disk_.toHostPath(dosPath);
    EXPECT_TRUE(fs::is_directory(host)) << dosPath;
    return host;
  }

  // Must stay ahead of disk_, whose initialiser reads this folder's path.
  test::TempFolder root_;
  DosDisk disk_;
  bool made_ = false;
};

TEST_F(DemoInstallationTest, MainMenuHasItsFieldsAtTheirColumns) {
  std::vector<std::string> lines = CrLfLines(program("TARNDECK.CFG"));
  // Two leading lines, BAT and TXT, and the ten items below. This stops the test before lines[i +
  // 2] could run past the end.
  ASSERT_EQ(lines.size(), 12u);
  for (const std::string& line : lines) EXPECT_EQ(line.size(), 256u) << line;
  EXPECT_EQ(MainField(lines[0], MenuField::kId), "BAT");
  EXPECT_EQ(MainField(lines[0], MenuField::kTitle), "TarnDeck demo shelf");
  EXPECT_EQ(MainField(lines[1], MenuField::kId), "TXT");
  EXPECT_EQ(MainField(lines[1], MenuField::kCommand), "less");
  EXPECT_EQ(MainField(lines[1], MenuField::kPath), "");

  struct Item {
    std::string id, title, command, folder;
  };
  // An empty title here means that any title will do as long as there is one. An empty command or
  // folder means that the field itself must be blank.
  const std::vector<Item> items = {
      {"WL6", "Wolfenstein 3-D (registered v1.4)", "WOLF3D", "WOLF3D"},
      {"WL1", "Wolfenstein 3-D (shareware v1.4)", "WOLF3D", "WOLF3DSW"},
      {"SOD", "Spear of Destiny", "SPEAR", "SPEAR"},
      {"ADD", "Stand-alone add-ons", "", ""},
      {"FAQ", "", "", ""},
      {"CHT", "", "", ""},
      {"TIP", "", "", ""},
      {"TD1", "About this demo", "", ""},
      {"MEN", "Edit menus and colours", "", ""},
      {"END", "Exit TarnDeck", "", ""},
  };
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::string& line = lines[i + 2];
    const Item& item = items[i];
    SCOPED_TRACE(item.id);
    EXPECT_EQ(MainField(line, MenuField::kId), item.id);
    // Ids are three characters long, so offset 3 is the blank that separates the id from what
    // follows.
    EXPECT_EQ(line[3], ' ');
    if (!item.title.empty()) {
      EXPECT_EQ(MainField(line, MenuField::kTitle), item.title);
    }
    EXPECT_FALSE(MainField(line, MenuField::kTitle).empty());
    EXPECT_EQ(MainField(line, MenuField::kCommand), item.command);
    if (item.folder.empty()) {
      EXPECT_EQ(MainField(line, MenuField::kPath), "");
      continue;
    }
    const std::string path = MainField(line, MenuField::kPath);
    EXPECT_EQ(path, "C:\\SHELF\\GAMES\\" + item.folder);
    // Looks at the raw line, since ReadField alone would not show where the path stands: offset
    // 126 is column 127.
    EXPECT_EQ(line.substr(126, 2), "C:");
    EXPECT_EQ(folderOf(path), root_.at("SHELF/GAMES/" + item.folder));
  }
}

TEST_F(DemoInstallationTest, EachGameHasItsDataPatchesActiveFileAndStandIn) {
  struct Game {
    std::string id, folder, data, standIn;
  };
  for (const Game& game : std::vector<Game>{{"WL6", "WOLF3D", "wl6", "wolf3d"},
                                            {"WL1", "WOLF3DSW", "wl1", "wolf3d"},
                                            {"SOD", "SPEAR", "sod", "spear"}}) {
    SCOPED_TRACE(game.id);
    const std::string folder = "SHELF/GAMES/" + game.folder + "/";
    // The names are in lower case because the host's file system may tell cases apart, unlike DOS.
    for (const char* name : {"vswap", "vgahead", "vgagraph", "vgadict", "audiohed", "audiot", "maphead", "gamemaps"})
      EXPECT_TRUE(root_.exists(folder + name + "." + game.data)) << name;
    EXPECT_TRUE(Executable(root_.at(folder + game.standIn)));

    // Each list starts with the game's own files: an entry whose id no file
    // of the folder carries, so that playing it swaps nothing. Every patch
    // after it has the marker file the launch script tests and a document;
    // the active ids name the first patches.
    const struct {
      const char* list;
      MenuFileKind kind;
      const char* original;
      std::vector<std::string> files;
    } lists[] = {
        {"GRAPHICS.", MenuFileKind::kGraphics, "Original graphics", {"vswap", "readme"}},
        {"LEVELS.", MenuFileKind::kLevels, "Original levels", {"maphead", "gamemaps", "readme"}},
    };
    std::vector<std::string> active;
    for (const auto& list : lists) {
      SCOPED_TRACE(list.list);
      const std::vector<std::string> lines = CrLfLines(program(list.list + game.id));
      // One entry for the original and at least one patch, so that lines[1] can be read after the
      // loop.
      ASSERT_GE(lines.size(), 2u);
      for (std::size_t entry = 0; entry < lines.size(); ++entry) {
        const std::string& line = lines[entry];
        EXPECT_EQ(line.size(), 256u);
        std::string id = install::ReadField(line, list.kind, MenuField::kId);
        const std::string title = install::ReadField(line, list.kind, MenuField::kTitle);
        EXPECT_FALSE(title.empty());
        // Checks both directions at once: the first entry must have the original's title, and no
        // later entry may have it.
        EXPECT_EQ(title == list.original, entry == 0) << title;
        // The lists give ids as the menu shows them, but the files carry them as lower-case
        // extensions.
        for (char& c : id) c = static_cast<char>(std::tolower(c));
        if (entry == 0) {
          // For a name without a dot, rfind gives npos and adding 1 wraps to 0, so the whole name
          // is compared with the id.
          for (const std::string& name : root_.list(folder))
            EXPECT_NE(name.substr(name.rfind('.') + 1), id) << name << " carries the original's id";
          continue;
        }
        for (const std::string& name : list.files) EXPECT_TRUE(root_.exists(folder + name + "." + id)) << name;
      }
      // Entry 0 is the original, so entry 1 is the first patch. Graphics is pushed before levels,
      // which is the order the ACTIVE file is compared in below.
      active.push_back(install::ReadField(lines[1], list.kind, MenuField::kId));
    }
    ASSERT_EQ(active.size(), 2u);
    EXPECT_EQ(root_.read(folder + "ACTIVE." + game.id), "\"" + active[0] + "\",\"" + active[1] + "\"\r\n");
  }
  const std::vector<std::string> wl6Levels = CrLfLines(program("LEVELS.WL6"));
  // The loop only made sure of two lines, so at() is used: a shorter list throws and fails the
  // test instead of reading past the end. Only the second levels patch carries an extra argument
  // here.
  EXPECT_EQ(install::ReadField(wl6Levels.at(2), MenuFileKind::kLevels, MenuField::kExtension), "-episode 2");
  EXPECT_EQ(install::ReadField(wl6Levels.at(1), MenuFileKind::kLevels, MenuField::kExtension), "");
  EXPECT_EQ(install::ReadField(wl6Levels.at(0), MenuFileKind::kLevels, MenuField::kExtension), "");
}

TEST_F(DemoInstallationTest, AddonsLeadToTheirStandIns) {
  std::vector<std::string> lines = CrLfLines(program("ADDON.CFG"));
  ASSERT_EQ(lines.size(), 2u);
  std::vector<std::string> delays;
  for (const std::string& line : lines) {
    SCOPED_TRACE(line.substr(0, 20));
    EXPECT_EQ(line.size(), 256u);
    // Title, author and date under the editor's heading columns 1, 40, 67.
    EXPECT_NE(line[0], ' ');
    EXPECT_NE(line[39], ' ');
    EXPECT_EQ(line[38], ' ');
    EXPECT_NE(line[66], ' ');
    EXPECT_EQ(line[65], ' ');
    const std::string command = install::ReadField(line, MenuFileKind::kAddons, MenuField::kCommand);
    const std::string folder = folderOf(install::ReadField(line, MenuFileKind::kAddons, MenuField::kPath));
    std::string standIn = command;
    for (char& c : standIn) c = static_cast<char>(std::tolower(c));
    EXPECT_TRUE(Executable(folder + "/" + standIn)) << command;
    EXPECT_TRUE(fs::exists(folder + "/README.TXT"));
    // The last two of the 256 characters. They are taken raw, so a one-digit delay keeps its
    // leading blank, as in " 1", and an add-on without a delay gives two blanks.
    delays.push_back(line.substr(254, 2));
  }
  EXPECT_EQ(delays, (std::vector<std::string>{" 1", "  "}));
}

TEST_F(DemoInstallationTest, SettingsFlagAndDocuments) {
  // No add-on has been started: a position past any list the add-on menu
  // can hold. The main menu opens on its first item.
  EXPECT_EQ(program("MENUFLAG.TRN"), "601,1\r\n");
  EXPECT_EQ(program("COLOR.CFG"), "31,27,112,2,23\r\n");
  for (const char* name : {"WOLF3D.FAQ", "CHEAT.TXT", "TIPS.TXT", "TARNDEC1.TXT"}) {
    SCOPED_TRACE(name);
    const std::string text = program(name);
    // An empty document would pass the line checks below without testing anything, so some length
    // is required first.
    EXPECT_GT(text.size(), 200u);
    // CR LF only: no LF without its CR.
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
      ASSERT_TRUE(at > 0 && text[at - 1] == '\r') << at;
    // CrLfLines also fails a document whose last line lacks its CR LF.
    for (const std::string& line : CrLfLines(text)) EXPECT_LE(line.size(), 78u) << line;
  }
}

TEST_F(DemoInstallationTest, StandInListsTheDataFilesItSees) {
  const std::string folder = root_.at("SHELF/GAMES/WOLF3D");
  const std::string command = "cd '" + folder + "' && TARNDECK_DEMO_NOWAIT=1 ./wolf3d -episode 2 </dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[512];
  while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  EXPECT_EQ(pclose(pipe), 0);

  EXPECT_NE(output.find("Arguments: -episode 2"), std::string::npos) << output;
  EXPECT_NE(output.find("vswap.wl6      Wolfenstein 3-D original VSWAP"), std::string::npos) << output;
  // Files with a patch's extension must not be listed, only those with the game's own.
  EXPECT_EQ(output.find("vswap.a01"), std::string::npos) << output;
  EXPECT_EQ(output.find("Press Enter"), std::string::npos);
}

// A plain TEST, because the fixture would write a whole demo before the body starts.
TEST(DemoInstallationRefusal, WritesOnlyIntoANewOrEmptyFolder) {
  test::TempFolder root;
  const std::map<char, std::string> drives{{'C', root.path()}};
  root.makeFolder("EMPTY");
  const tarn::Outcome empty = WriteDemoInstallation(root.at("EMPTY"), drives);
  EXPECT_TRUE(empty.ok()) << empty.message();

  root.write("USED/notes.txt", "mine");
  const tarn::Outcome used = WriteDemoInstallation(root.at("USED"), drives);
  EXPECT_FALSE(used.ok());
  EXPECT_NE(used.message().find("not empty"), std::string::npos);
  // A refusal must come before anything is written, so the folder still lists just the user's
  // file.
  EXPECT_EQ(root.list("USED"), std::vector<std::string>{"notes.txt"});
}

}  // namespace
}  // namespace td
