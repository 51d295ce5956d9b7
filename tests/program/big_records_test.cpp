// The menu program's record files (the flag file, ACTIVE, COLOR.CFG) of one
// line of 256 MB: field input takes a field a character at a time, so
// reading one costs the program no more than the record it fills (the peak
// memory of a child that reads it), and reads what the same file cut short
// reads.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "program/flag_files.h"
#include "support/child_process.h"
#include "support/headless_program.h"

namespace td::test {
namespace {

constexpr long kMostKb = 8 * 1024;
constexpr long kBigFileBytes = 256L << 20;

struct BigRecordsTest : ::testing::Test {
  HeadlessProgram program;
  Toolkit toolkit{program.machine};
  std::vector<int> errors;
  BigRecordsTest() {
    toolkit.observer = [this](int number) { errors.push_back(number); };
  }

  // `start`, then 'A' up to 256 MB and no line end, written a piece at a
  // time so that the test holds none of it.
  void writeBig(const std::string& name, const std::string& start) const {
    std::ofstream out(program.folder.at("TD/" + name), std::ios::binary);
    out << start;
    const std::string piece(1 << 20, 'A');
    for (long written = static_cast<long>(start.size()); written < kBigFileBytes;) {
      const long count = std::min<long>(static_cast<long>(piece.size()), kBigFileBytes - written);
      out.write(piece.data(), count);
      written += count;
    }
  }
};

TEST_F(BigRecordsTest, AFieldAsLongAsTheFileCostsNothing) {
  const struct Case {
    std::string name;
    std::string start;  // before the 256 MB of 'A'
    std::function<std::string(Toolkit&)> read;
  } cases[] = {
      {"MENUFLAG.TRN", "",
       [](Toolkit& tk) {
         MenuPositions positions;
         ReadPositions(tk, positions, "MENUFLAG.TRN");
         return std::to_string(positions.addonSelection) + " " + std::to_string(positions.mainSelection);
       }},
      {"MENUFLAG.ADD", "12,",
       [](Toolkit& tk) {
         MenuPositions positions;
         ReadPositions(tk, positions, "MENUFLAG.ADD");
         return std::to_string(positions.addonSelection) + " " + std::to_string(positions.mainSelection);
       }},
      {"ACTIVE.WL6", "\"",
       [](Toolkit& tk) {
         LaunchState launch;
         launch.currentId = "WL6";
         ReadActivePatches(tk, InstallationTables{}, launch);
         return launch.activeGraphicsId + "|" + launch.activeLevelsId;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    program.writeProgramBytes(c.name, c.start + std::string(300, 'A'));
    errors.clear();
    const std::string expected = c.read(toolkit) + " errors " + std::to_string(errors.size());
    writeBig(c.name, c.start);
    const ChildResult child = RunInChild([&] {
      errors.clear();
      const long before = PeakMemoryKb();
      const std::string read = c.read(toolkit) + " errors " + std::to_string(errors.size());
      return std::to_string(PeakMemoryKb() - before) + "|" + read;
    });
    ASSERT_TRUE(child.exited) << child.signal;
    const std::size_t bar = child.report.find('|');
    ASSERT_NE(bar, std::string::npos) << child.report;
    EXPECT_EQ(child.report.substr(bar + 1), expected);
    if (kMemoryFiguresTell) {
      EXPECT_LT(std::stol(child.report.substr(0, bar)), kMostKb);
    }
  }
}

}  // namespace
}  // namespace td::test
