// Menu files of any size through the whole program: a list of one line of
// 256 MB and one of a million short lines cost the menu program and the file
// editor no more than the table they fill (a few MB at most, measured as
// the peak memory of a child that runs them), and show what the same file
// cut to its first 600 lines of 256 characters shows.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "editor/editor_menus.h"
#include "editor/file_editor.h"
#include "install/menu_columns.h"
#include "support/child_process.h"
#include "support/launcher_fixture.h"

namespace td::test {
namespace {

// Far below what a file read whole would cost (256 MB, or some 50 MB for a
// million lines held as strings).
constexpr long kMostKb = 8 * 1024;
constexpr long kBigFileBytes = 256L << 20;
constexpr int kManyLines = 1000000;

std::string PatchRecord(const std::string& id, const std::string& title) {
  std::string line = install::BlankMenuLine();
  install::WriteField(line, install::MenuFileKind::kGraphics, install::MenuField::kId, id);
  install::WriteField(line, install::MenuFileKind::kGraphics, install::MenuField::kTitle, title);
  return line;
}

// One line: a record of 256 characters and more text after it, then
// nothing but zero bytes (a sparse file, so the test costs no disk) up to
// 256 MB, and no line end.
void WriteOneHugeLine(const std::string& hostPath) {
  const std::string start = PatchRecord("P01", "One huge line") + std::string(100, 'x');
  const int fd = open(hostPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, start.data(), start.size()), static_cast<ssize_t>(start.size()));
  ASSERT_EQ(ftruncate(fd, kBigFileBytes), 0);
  close(fd);
}

// "Graphics n" for n = 1 to `count`, short lines with CR LF.
std::string ShortLines(int count) {
  std::string text;
  text.reserve(static_cast<std::size_t>(count) * 20);
  for (int n = 1; n <= count; ++n) text += "P01 Graphics " + std::to_string(n) + "\r\n";
  return text;
}

void WriteManyLines(const std::string& hostPath) {
  std::ofstream(hostPath, std::ios::binary) << ShortLines(kManyLines);
}

struct Shown {
  std::vector<std::string> rows;  // rows 4 to 25 when the keys ran out
  std::vector<int> errors;
  std::string note;  // row 2, leading blanks dropped
  long costKb = 0;   // the peak memory the run added
};

// Runs `keys` on the program in a child; what it showed, and what it cost.
Shown RunMeasured(HeadlessProgram& program, const std::string& argument, const std::vector<KeyCode>& keys) {
  const ChildResult child = RunInChild([&] {
    const long before = PeakMemoryKb();
    program.runKeys(argument, keys);
    std::string report = std::to_string(PeakMemoryKb() - before) + "\n";
    for (int error : program.errorsShown) report += std::to_string(error) + " ";
    const std::string note = program.trimmedRow(2);
    report += "\n" + note.substr(std::min(note.size(), note.find_first_not_of(' '))) + "\n";
    for (int row = 4; row <= 25; ++row) report += program.row(row) + "\n";
    return report;
  });
  Shown shown;
  EXPECT_TRUE(child.exited) << "signal " << child.signal;
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; (end = child.report.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(child.report.substr(start, end - start));
  if (lines.size() < 3) return shown;
  shown.costKb = std::stol(lines[0]);
  for (std::size_t at = 0; at < lines[1].size(); at = lines[1].find(' ', at) + 1)
    shown.errors.push_back(std::stoi(lines[1].substr(at)));
  shown.note = lines[2];
  shown.rows.assign(lines.begin() + 3, lines.end());
  return shown;
}

// The graphics list of the game menu, at its last entry: Enter on the game,
// a key for an error screen when there is one, Enter on Graphics, End.
std::vector<KeyCode> ToLastGraphics(bool errorScreen) {
  std::vector<KeyCode> keys = {key::kEnter};
  if (errorScreen) keys.push_back(' ');
  keys.insert(keys.end(), {key::kEnter, key::kEnd});
  return keys;
}

// The game WL6 with one levels patch and the graphics list `writeGraphics`
// writes, run on `keys` from the main menu in a child.
Shown RunOnList(const std::function<void(const std::string&)>& writeGraphics, const std::vector<KeyCode>& keys) {
  LauncherProgram game;
  game.writeActive("P01", "P01");
  game.writeLevels({PatchLine("P01", "Levels")});
  writeGraphics(game.program.folder.at("TD/GRAPHICS.WL6"));
  return RunMeasured(game.program, "MAIN", keys);
}

TEST(BigMenuFiles, TheGameMenuHoldsOnlyItsTableWhateverTheListsSize) {
  struct Case {
    std::string name;
    std::function<void(const std::string&)> writeBig;
    std::string cut;  // the same file cut to 600 lines of 256 characters
    std::vector<int> errors;
    std::string note;
  } cases[] = {
      {"one line of 256 MB", WriteOneHugeLine, PatchRecord("P01", "One huge line") + "\r\n", {}, ""},
      {"a million short lines",
       WriteManyLines,
       ShortLines(600),
       {9},
       "999400 lines past the end of the table in GRAPHICS.WL6 were ignored."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto writeCut = [&c](const std::string& path) { std::ofstream(path, std::ios::binary) << c.cut; };
    const Shown expected = RunOnList(writeCut, ToLastGraphics(false));
    ASSERT_EQ(expected.errors, std::vector<int>{});

    const Shown shown = RunOnList(c.writeBig, ToLastGraphics(!c.errors.empty()));
    EXPECT_EQ(shown.errors, c.errors);
    EXPECT_EQ(shown.rows, expected.rows);
    if (kMemoryFiguresTell) {
      EXPECT_LT(shown.costKb, kMostKb);
    }
    if (!c.note.empty()) {
      // Stopped at the error screen: the lines past the table were counted.
      EXPECT_EQ(RunOnList(c.writeBig, {key::kEnter}).note, c.note);
    }
  }
}

}  // namespace
}  // namespace td::test
