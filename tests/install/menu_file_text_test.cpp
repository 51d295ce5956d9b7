// A menu file as the editor takes it in and writes it out: the line ends,
// the Ctrl-Z end mark, the line limit and the 256-character records.
#include "install/menu_file_text.h"

#include <gtest/gtest.h>

#include "install/menu_columns.h"

namespace td::install {
namespace {

// A CR and the LF right after it are one line end, so CR CR LF ends two lines and leaves an empty
// one between. A last line without a line end still counts, while a line end at the very end adds
// no empty line.
TEST(MenuFileTextTest, LinesEndAtCrLfAtCrAloneAndAtLfAlone) {
  const struct {
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"A01 One\r\nA02 Two\r\n", {"A01 One", "A02 Two"}},
      {"A01 One\rA02 Two", {"A01 One", "A02 Two"}},
      {"A01 One\nA02 Two\n", {"A01 One", "A02 Two"}},
      {"A01 One\n\nA03\r\nA04\n", {"A01 One", "", "A03", "A04"}},
      {"A01 One\r\r\nA03", {"A01 One", "", "A03"}},
      {"A01 One\r\n\r\nA03\r\n", {"A01 One", "", "A03"}},
      {"A01 One\r\n\x1a", {"A01 One"}},
      {"", {}},
  };
  for (const auto& c : cases) {
    const MenuFileLines file = SplitMenuFile(c.bytes);
    EXPECT_EQ(file.problem, MenuFileProblem::kNone) << c.bytes;
    EXPECT_EQ(file.lines, c.lines) << c.bytes;
  }
}

TEST(MenuFileTextTest, FilesASaveWouldCutShortAreMarked) {
  // The literal is in two pieces because a hex escape takes in every hex digit that follows:
  // joined, the A02 would become part of the \x1a.
  EXPECT_EQ(SplitMenuFile("A01 One\r\n\x1a"
                          "A02 Hidden\r\n")
                .problem,
            MenuFileProblem::kStopBeforeEnd);
  // A file of exactly kMenuFileLines lines is still whole; the limit is passed only by the line
  // after it.
  std::string full;
  for (int line = 0; line < kMenuFileLines; ++line) full += "A01 Entry\r\n";
  EXPECT_EQ(SplitMenuFile(full).problem, MenuFileProblem::kNone);
  EXPECT_EQ(SplitMenuFile(full + "A02 One more\r\n").problem, MenuFileProblem::kTooManyLines);
}

// Each record takes 258 bytes with its CR LF, so three take 774. The seven characters of "A01 One"
// get 249 blanks, and the 300 of the long line are cut to 256.
TEST(MenuFileTextTest, SavedLinesAreRecordsOf256CharactersWithCrLf) {
  const std::string longLine(300, 'x');
  const std::string text = MenuFileText({"A01 One", longLine, ""});
  ASSERT_EQ(text.size(), 3u * (kMenuLineWidth + 2));
  EXPECT_EQ(text.substr(0, kMenuLineWidth + 2), "A01 One" + std::string(kMenuLineWidth - 7, ' ') + "\r\n");
  EXPECT_EQ(text.substr(kMenuLineWidth + 2, kMenuLineWidth + 2), std::string(kMenuLineWidth, 'x') + "\r\n");
  EXPECT_EQ(text.substr(2 * (kMenuLineWidth + 2)), std::string(kMenuLineWidth, ' ') + "\r\n");
  // What is written reads back as the records.
  const MenuFileLines back = SplitMenuFile(text);
  // Reading strips no padding, so the lines equal the records and not the texts that were saved.
  EXPECT_EQ(back.lines, (std::vector<std::string>{MenuRecord("A01 One"), MenuRecord(longLine), MenuRecord("")}));
}

// A record of 256 blanks and an empty string are both blank and are saved alike: as a bare CR LF
// in the main menu, as a full record of blanks in the other kinds. Leading blanks alone don't make
// a record blank, so "  x" is padded in each kind.
TEST(MenuFileTextTest, ABlankMainMenuRecordIsSavedAsAnEmptyLine) {
  const std::vector<std::string> records = {"A01 One", std::string(256, ' '), "", "  x"};
  const std::string blank = MenuRecord("") + "\r\n";
  const struct {
    MenuFileKind kind;
    std::string text;
  } cases[] = {
      {MenuFileKind::kMainMenu, MenuRecord("A01 One") + "\r\n\r\n\r\n" + MenuRecord("  x") + "\r\n"},
      {MenuFileKind::kAddons, MenuRecord("A01 One") + "\r\n" + blank + blank + MenuRecord("  x") + "\r\n"},
      {MenuFileKind::kGraphics, MenuFileText(records)},
      {MenuFileKind::kLevels, MenuFileText(records)},
  };
  for (const auto& c : cases) EXPECT_EQ(MenuFileText(records, c.kind), c.text);
}

}  // namespace
}  // namespace td::install
