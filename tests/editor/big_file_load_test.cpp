// The file editor's load of a list of any size holds no more than its
// table: a million lines are counted and refused with their count, one line
// of 256 MB loads as the one record it begins with; either costs a child
// that runs it a few MB at most.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "editor/editor_keys.h"
#include "editor/editor_menus.h"
#include "editor/file_editor.h"
#include "support/child_process.h"
#include "support/headless_program.h"

namespace td::test {
namespace {

constexpr long kMostKb = 8 * 1024;

// From the main menu to the editor on GRAPHICS.WL6.
const Keys kToGraphics = Then({key::kEnter}, OpenFile("GRAPHICS.WL6"));
const Keys kSave = SaveChanges();

std::unique_ptr<HeadlessProgram> EditorProgram() {
  auto program = std::make_unique<HeadlessProgram>();
  program->install({MenuLine("BAT", "Shelf"), MenuLine("MEN", "Edit menus"), MenuLine("END", "Leave")});
  AddEditorMenus(program->menus);
  AddFileEditor(program->menus);
  return program;
}

// The keys run in a child: the errors shown, row 2, and the peak memory
// the run added, as "errors|row 2|KB".
ChildResult RunMeasured(HeadlessProgram& program, const std::vector<KeyCode>& keys) {
  return RunInChild([&] {
    const long before = PeakMemoryKb();
    program.runKeys("MAIN", keys);
    std::string report;
    for (int error : program.errorsShown) report += std::to_string(error) + " ";
    const std::string note = program.trimmedRow(2);
    return report + "|" + note.substr(std::min(note.size(), note.find_first_not_of(' '))) + "|" +
           std::to_string(PeakMemoryKb() - before);
  });
}

long CostKb(const ChildResult& child) { return std::stol(child.report.substr(child.report.rfind('|') + 1)); }

TEST(BigFileLoad, AMillionLinesAreCountedAndRefusedWithoutBeingHeld) {
  auto program = EditorProgram();
  {
    std::ofstream out(program->folder.at("TD/GRAPHICS.WL6"), std::ios::binary);
    for (int n = 1; n <= 1000000; ++n) out << "A01 Line " << n << "\r\n";
  }
  const ChildResult child = RunMeasured(*program, kToGraphics);
  ASSERT_TRUE(child.exited) << child.signal;
  EXPECT_EQ(child.report.substr(0, child.report.rfind('|')),
            "9 |GRAPHICS.WL6 has 1000000 lines; the editor takes 600.");
  if (kMemoryFiguresTell) {
    EXPECT_LT(CostKb(child), kMostKb) << child.report;
  }
}

TEST(BigFileLoad, OneHugeLineLoadsAsTheRecordItBeginsWith) {
  auto program = EditorProgram();
  const std::string record = "A01 One huge line" + std::string(239, ' ');
  const std::string path = program->folder.at("TD/GRAPHICS.WL6");
  { std::ofstream(path, std::ios::binary) << record << std::string(50, 'x'); }
  // The rest up to 256 MB is zero bytes, in a sparse file.
  ASSERT_EQ(truncate(path.c_str(), 256L << 20), 0);
  std::vector<KeyCode> keys = kToGraphics;
  keys.insert(keys.end(), kSave.begin(), kSave.end());
  const ChildResult child = RunMeasured(*program, keys);
  ASSERT_TRUE(child.exited) << child.signal;
  EXPECT_EQ(child.report.substr(0, child.report.find('|')), "");
  if (kMemoryFiguresTell) {
    EXPECT_LT(CostKb(child), kMostKb) << child.report;
  }
  EXPECT_EQ(program->programFile("GRAPHICS.WL6"), record + "\r\n");
}

}  // namespace
}  // namespace td::test
