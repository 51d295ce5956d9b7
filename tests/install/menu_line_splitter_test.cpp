// The menu files' line splitter fed in pieces: any cut of the bytes gives
// the lines of the whole (a CR LF cut in two included), and its limits keep
// the first lines and the first characters of each while counting all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "install/menu_file_text.h"

namespace td::install {
namespace {

MenuFileLines Fed(const std::vector<std::string>& pieces, std::size_t mostLines = MenuLineSplitter::kAll,
                  std::size_t width = MenuLineSplitter::kAll) {
  MenuLineSplitter splitter(mostLines, width);
  for (const std::string& piece : pieces) splitter.feed(piece);
  return splitter.finish();
}

TEST(MenuLineSplitterTest, EveryCutInTwoOrThreeGivesTheLinesOfTheWhole) {
  const struct {
    std::string bytes;
    std::vector<std::string> lines;
    MenuFileProblem problem;
  } cases[] = {
      {"", {}, MenuFileProblem::kNone},
      {"A01 One\r\nA02 Two\r\n", {"A01 One", "A02 Two"}, MenuFileProblem::kNone},
      {"A\r\r\nB", {"A", "", "B"}, MenuFileProblem::kNone},
      // An LF alone ends a line too (a file from a Linux editor).
      {"A\r\n\nB\rC\n", {"A", "", "B", "C"}, MenuFileProblem::kNone},
      {"A\nB\n\r\nC", {"A", "B", "", "C"}, MenuFileProblem::kNone},
      {"\r", {""}, MenuFileProblem::kNone},
      {"A01\r\n\x1a", {"A01"}, MenuFileProblem::kNone},
      {"A01\r\n\x1a"
       "A02\r\n",
       {"A01"},
       MenuFileProblem::kStopBeforeEnd},
  };
  for (const auto& c : cases) {
    const std::string& b = c.bytes;
    for (std::size_t i = 0; i <= b.size(); ++i) {
      for (std::size_t j = i; j <= b.size(); ++j) {
        SCOPED_TRACE("\"" + b + "\" cut at " + std::to_string(i) + " and " + std::to_string(j));
        const MenuFileLines file = Fed({b.substr(0, i), b.substr(i, j - i), b.substr(j)});
        EXPECT_EQ(file.lines, c.lines);
        EXPECT_EQ(file.lineCount, c.lines.size());
        EXPECT_EQ(file.problem, c.problem);
      }
    }
    EXPECT_EQ(ReaderLines(b), c.lines);
  }
}

TEST(MenuLineSplitterTest, KeepsTheFirstLinesAndCharactersAndCountsEveryLine) {
  const MenuFileLines file = Fed({"ABCDEF\r\nGH", "IJKL\r\nMN\r\n", "OPQRS"}, 3, 4);
  EXPECT_EQ(file.lines, (std::vector<std::string>{"ABCD", "GHIJ", "MN"}));
  EXPECT_EQ(file.lineCount, 4u);

  // SplitMenuFile keeps what the editor's table holds.
  std::string many;
  for (int n = 0; n < kMenuFileLines + 5; ++n) many += std::string(300, 'a' + n % 26) + "\r\n";
  const MenuFileLines split = SplitMenuFile(many);
  EXPECT_EQ(split.problem, MenuFileProblem::kTooManyLines);
  EXPECT_EQ(split.lineCount, static_cast<std::size_t>(kMenuFileLines + 5));
  ASSERT_EQ(split.lines.size(), static_cast<std::size_t>(kMenuFileLines));
  EXPECT_EQ(split.lines.back(), std::string(256, 'a' + (kMenuFileLines - 1) % 26));
}

TEST(MenuLineSplitterTest, HandsEachLineOverAsItEndsAndKeepsNone) {
  const struct {
    std::vector<std::string> pieces;
    std::vector<std::string> lines;
    std::size_t takenBeforeFinish;  // lines handed over before the end is known
  } cases[] = {
      {{"ABCDEF\r", "\nGHI\nJ"}, {"ABCD", "GHI", "J"}, 2},  // cut to four; the last line ends at the end
      {{"A\r", "\r\n", "B\r"}, {"A", "", "B"}, 3},          // a CR ends a line at once
      {{"\x1a", "A\r\n"}, {}, 0},                           // nothing after a Ctrl-Z
      {{"", "\n", "\n"}, {"", ""}, 2},
  };
  for (const auto& c : cases) {
    std::vector<std::string> taken;
    MenuLineSplitter splitter([&taken](const std::string& line) { taken.push_back(line); }, 4);
    for (const std::string& piece : c.pieces) splitter.feed(piece);
    EXPECT_EQ(taken.size(), c.takenBeforeFinish);
    const MenuFileLines file = splitter.finish();
    EXPECT_EQ(taken, c.lines);
    EXPECT_TRUE(file.lines.empty());
    EXPECT_EQ(file.lineCount, c.lines.size());
  }
}

TEST(MenuLineSplitterTest, AwaitsTheLineFeedOfACrAtTheEndOfAPiece) {
  MenuLineSplitter splitter;
  splitter.feed("A\r");
  EXPECT_TRUE(splitter.awaitsLineFeed());
  splitter.feed("\nB\n");
  EXPECT_FALSE(splitter.awaitsLineFeed());
  splitter.feed("C\r\n");
  EXPECT_FALSE(splitter.awaitsLineFeed());
  EXPECT_EQ(splitter.finish().lines, (std::vector<std::string>{"A", "B", "C"}));
}

}  // namespace
}  // namespace td::install
