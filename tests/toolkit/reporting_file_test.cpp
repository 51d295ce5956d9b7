// ReportingFile's output: the old file is replaced whole at the close, and a
// failure is reported once however many writes follow it.
#include "toolkit/reporting_file.h"

#include <gtest/gtest.h>

#include "support/child_process.h"
#include "support/headless_program.h"

namespace td::test {
namespace {

struct ReportingFileTest : ::testing::Test {
  HeadlessProgram program;
  Toolkit toolkit{program.machine};
  std::vector<int> errors;
  ReportingFileTest() {
    toolkit.installErrorHandler([this](int n) { errors.push_back(n); });
  }

  // Five lines of ten bytes; what was reported before the close, at it, and
  // what the close answered.
  std::string writeFiveLines(const std::string& name) {
    ReportingFile file(toolkit);
    file.openForOutput(name);
    for (int line = 0; line < 5; ++line) file.write("line " + std::to_string(line) + "..\r\n");
    std::string report = "before" + Numbers(errors);
    errors.clear();
    const bool whole = file.close();
    return report + " close" + Numbers(errors) + (whole ? " whole" : " failed");
  }

  static std::string Numbers(const std::vector<int>& numbers) {
    std::string text;
    for (int n : numbers) text += " " + std::to_string(n);
    return text;
  }
};

TEST_F(ReportingFileTest, AFullDiskIsReportedOnceAtTheCloseAndTheOldFileStays) {
  const std::string old = "23,31,112,2,7\r\nand more that must stay\r\n";
  const std::string fiveLines = "line 0..\r\nline 1..\r\nline 2..\r\nline 3..\r\nline 4..\r\n";
  const struct {
    std::size_t limit;
    std::string report;
  } cases[] = {
      {0, "before close 61 failed"},
      {25, "before close 61 failed"},
      {49, "before close 61 failed"},
      {50, "before close whole"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("limit " + std::to_string(c.limit));
    program.writeProgramBytes("COLOR.CFG", old);
    ChildResult child = RunWithFileSizeLimit(c.limit, [this] { return writeFiveLines("COLOR.CFG"); });
    ASSERT_TRUE(child.exited) << child.report;
    EXPECT_EQ(child.report, c.report);
    const bool written = c.report.ends_with("whole");
    EXPECT_EQ(program.programFile("COLOR.CFG"), written ? fiveLines : old);
    EXPECT_EQ(program.folder.list("TD"), std::vector<std::string>{"COLOR.CFG"});
  }
}

TEST_F(ReportingFileTest, AFileThatCannotBeOpenedIsReportedOnceAtTheOpen) {
  EXPECT_EQ(writeFiveLines("NOWHERE\\OUT.TXT"), "before 76 close failed");
  EXPECT_FALSE(program.folder.exists("TD/NOWHERE"));
}

// Only a file never opened for output reports each write: there is no
// earlier report that would stand for it.
TEST_F(ReportingFileTest, WritesToAFileNotOpenAreEachReported) {
  ReportingFile file(toolkit);
  file.write("a");
  file.write("b");
  EXPECT_TRUE(file.close());
  EXPECT_EQ(errors, (std::vector<int>{52, 52}));
}

}  // namespace
}  // namespace td::test
