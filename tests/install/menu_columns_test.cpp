// The column layout of the menu files, pinned by literal lines: these are
// the bytes that users' files and the editor's saved files hold.
#include "install/menu_columns.h"

#include <gtest/gtest.h>

namespace td::install {
namespace {

using enum MenuField;

// A line of the main menu, 256 characters: WL6, a title, a command and a
// game folder at columns 1, 5, 80 and 127.
std::string MainMenuLine() {
  // The id is in lower case so that a read can show its upper-casing. Each resize pads to one less
  // than the next field's column, as columns count from 1: 79 characters put the command at column
  // 80.
  std::string line = "wl6 Wolfenstein 3-D";
  line.resize(79, ' ');
  line += "WOLF3D -nowait";
  line.resize(126, ' ');
  line += "D:\\GAMES\\WOLF3D";
  line.resize(256, ' ');
  return line;
}

// The add-on line has no id: its title starts at column 1, the command at 76, the folder at 123
// and the two-character delay at 255. The levels line ends its title and extension in blanks,
// which the reads have to drop.
TEST(MenuColumns, ReadsEachFieldOfEachKindAtItsColumns) {
  std::string addon = "Chokage";
  addon.resize(75, ' ');
  addon += "CALL CHOKAGE";
  addon.resize(122, ' ');
  addon += "E:\\ADDONS\\CHOKAGE";
  addon.resize(254, ' ');
  addon += " 7";
  std::string levels = "b01 Secret levels   ";
  levels.resize(79, ' ');
  levels += "-tedlevel 30 hard  ";

  const struct {
    MenuFileKind kind;
    std::string line;
    MenuField field;
    std::string value;
  } cases[] = {
      {MenuFileKind::kMainMenu, MainMenuLine(), kId, "WL6"},  // upper-cased
      {MenuFileKind::kMainMenu, MainMenuLine(), kTitle, "Wolfenstein 3-D"},
      {MenuFileKind::kMainMenu, MainMenuLine(), kCommand, "WOLF3D -nowait"},
      {MenuFileKind::kMainMenu, MainMenuLine(), kPath, "D:\\GAMES\\WOLF3D"},
      {MenuFileKind::kMainMenu, MainMenuLine(), kDrive, "D:"},
      {MenuFileKind::kAddons, addon, kTitle, "Chokage"},
      {MenuFileKind::kAddons, addon, kCommand, "CALL CHOKAGE"},
      {MenuFileKind::kAddons, addon, kPath, "E:\\ADDONS\\CHOKAGE"},
      {MenuFileKind::kAddons, addon, kDrive, "E:"},
      {MenuFileKind::kAddons, addon, kDelay, " 7"},                 // not trimmed, leading blank kept
      {MenuFileKind::kGraphics, "a01 Hi-res walls  ", kId, "a01"},  // case kept in lists
      {MenuFileKind::kGraphics, "a01 Hi-res walls  ", kTitle, "Hi-res walls"},
      {MenuFileKind::kLevels, levels, kId, "b01"},
      {MenuFileKind::kLevels, levels, kExtension, "-tedlevel 30 hard"},
      // Short lines yield what exists of a field.
      {MenuFileKind::kMainMenu, "ab", kId, "AB"},
      {MenuFileKind::kMainMenu, "ab", kTitle, ""},
      {MenuFileKind::kMainMenu, std::string(126, ' ') + "C", kDrive, "C"},
      {MenuFileKind::kAddons, std::string(254, ' ') + "5", kDelay, "5"},
      // Leading blanks stay; an all-blank id stays three blanks.
      {MenuFileKind::kMainMenu, "    x", kTitle, "x"},
      {MenuFileKind::kMainMenu, "     lead", kTitle, " lead"},
      {MenuFileKind::kMainMenu, "       ", kId, "   "},
  };
  // The trace shows only the first 20 characters, as most of a full line is padding.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line.substr(0, 20) + " field " + std::to_string(static_cast<int>(c.field)));
    EXPECT_EQ(ReadField(c.line, c.kind, c.field), c.value);
  }
}

TEST(MenuColumns, FieldsEndWithinTheEditorsLineAndNeverOverlapButForTheDrive) {
  for (MenuFileKind kind :
       {MenuFileKind::kMainMenu, MenuFileKind::kAddons, MenuFileKind::kGraphics, MenuFileKind::kLevels}) {
    // The last column taken so far. Starting at 0, it makes the first field begin at column 1 or
    // later, and it requires FieldsOf to list the fields from left to right.
    int end = 0;
    for (const FieldColumns& field : FieldsOf(kind)) {
      EXPECT_LE(field.first + field.width - 1, kMenuLineWidth);
      // The drive is the start of the path and shares its first column. It is skipped before the
      // overlap check and leaves the end as it was.
      if (field.field == kDrive) {
        EXPECT_EQ(field.first, ColumnsOf(kind, kPath).first);
        continue;
      }
      EXPECT_GT(field.first, end) << "field " << static_cast<int>(field.field);
      // In the main menu the title starts at 5 and is 74 wide, so it ends at 78 and the command at
      // 80 passes.
      end = field.first + field.width - 1;
    }
  }
}

TEST(MenuColumns, WrittenFieldsReadBackAndAreCutToTheirWidth) {
  std::string line = BlankMenuLine();
  WriteField(line, MenuFileKind::kMainMenu, kId, "SOD");
  // Six characters more than the title holds; they must not run on into the blank column 79 or the
  // command.
  WriteField(line, MenuFileKind::kMainMenu, kTitle, std::string(80, 't'));
  WriteField(line, MenuFileKind::kMainMenu, kCommand, "SPEAR");
  WriteField(line, MenuFileKind::kMainMenu, kPath, "C:\\GAMES\\SPEAR");
  EXPECT_EQ(line.size(), 256u);
  // The offsets count from 0, one less than the columns. Each replacement is as long as what it
  // replaces, so the later offsets stay valid, and the blanks after SPEAR show that a write clears
  // the rest of its field.
  EXPECT_EQ(line, MainMenuLine()
                      .replace(0, 3, "SOD")
                      .replace(4, 74, std::string(74, 't'))
                      .replace(79, 46, "SPEAR" + std::string(41, ' '))
                      .replace(126, 128, "C:\\GAMES\\SPEAR" + std::string(114, ' ')));
  EXPECT_EQ(ReadField(line, MenuFileKind::kMainMenu, kTitle), std::string(74, 't'));
  // The drive was never written on its own; it is read out of the path.
  EXPECT_EQ(ReadField(line, MenuFileKind::kMainMenu, kDrive), "C:");

  // A short line grows only as far as the field written needs.
  std::string shortLine = "B01";
  // Three characters are padded to 79, then the four of the extension follow: 83 in all, with no
  // blanks added up to the field's full width.
  WriteField(shortLine, MenuFileKind::kLevels, kExtension, "-e 2");
  EXPECT_EQ(shortLine, "B01" + std::string(76, ' ') + "-e 2");
  // Writing an earlier field pads it within its own columns and leaves the extension at column 80.
  WriteField(shortLine, MenuFileKind::kLevels, kTitle, "Maps");
  EXPECT_EQ(shortLine, "B01 Maps" + std::string(71, ' ') + "-e 2");
}

TEST(MenuColumns, AddonTitlesSitUnderTheEditorsHeading) {
  // The title takes 39 characters and the author 27, so the date starts at offset 66. With author
  // and date empty, no trailing blanks are left.
  EXPECT_EQ(AddonTitle("Chokage", "A. Author", "1994"),
            "Chokage" + std::string(32, ' ') + "A. Author" + std::string(18, ' ') + "1994");
  EXPECT_EQ(AddonTitle(std::string(45, 'x'), "", ""), std::string(39, 'x'));
  // The heading's words stand at the same offsets, 39 and 66, so a change of widths has to be made
  // in both.
  EXPECT_EQ(kAddonTitleHeading.find("Author"), 39u);
  EXPECT_EQ(kAddonTitleHeading.find("Date"), 66u);
}

}  // namespace
}  // namespace td::install
