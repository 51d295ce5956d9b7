// tarn check over lists of any size reads them as the menu program does,
// a piece at a time: a million lines or one line of 256 MB cost it a few MB
// at most (the peak memory of a child that runs it), and it reports what it
// reports for the same list cut to its first 600 lines of 256 characters.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "support/child_process.h"
#include "support/temp_folder.h"
#include "tarn/demo/demo_installation.h"
#include "tarn/run_cli.h"

namespace td {
namespace {

namespace fs = std::filesystem;

constexpr long kMostKb = 8 * 1024;

// The check's exit status and what it printed, and the peak memory it
// added, run in a child.
struct Checked {
  std::string output;
  long costKb = 0;
};

Checked CheckMeasured(const std::string& programFolder) {
  const test::ChildResult child = test::RunInChild([&] {
    const long before = test::PeakMemoryKb();
    const test::CliResult result = test::RunCli({"check", programFolder});
    return std::to_string(test::PeakMemoryKb() - before) + "|" + std::to_string(result.status) + "|" + result.out +
           result.err;
  });
  EXPECT_TRUE(child.exited) << child.signal;
  const std::size_t bar = child.report.find('|');
  if (bar == std::string::npos) return {child.report, 0};
  return {child.report.substr(bar + 1), std::stol(child.report.substr(0, bar))};
}

TEST(BigListsCheck, ReadsNoMoreOfAListThanATableHolds) {
  const std::string record = "A01 Blue stone castle" + std::string(235, ' ');
  struct Case {
    std::string name;
    std::function<void(const std::string&)> writeBig;
    std::string cut;
  } cases[] = {
      {"one line of 256 MB",
       [&record](const std::string& path) {
         std::ofstream(path, std::ios::binary) << record << std::string(80, 'x');
         ASSERT_EQ(truncate(path.c_str(), 256L << 20), 0);
       },
       record + "\r\n"},
      {"a million short lines",
       [](const std::string& path) {
         std::ofstream out(path, std::ios::binary);
         for (int n = 1; n <= 1000000; ++n) out << "A01 Patch " << n << "\r\n";
       },
       [] {
         std::string text;
         for (int n = 1; n <= 600; ++n) text += "A01 Patch " + std::to_string(n) + "\r\n";
         return text;
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder temp;
    const std::string root = fs::canonical(temp.path()).string();
    setenv("TARNDECK_DRIVES", ("D=" + root).c_str(), 1);
    const tarn::Outcome written = WriteDemoInstallation(root + "/SHELF");
    ASSERT_TRUE(written.ok()) << written.message();
    const std::string program = root + "/SHELF/TARNDECK";
    std::ofstream(program + "/GRAPHICS.WL6", std::ios::binary) << c.cut;
    const Checked expected = CheckMeasured(program);
    c.writeBig(program + "/GRAPHICS.WL6");
    const Checked big = CheckMeasured(program);
    unsetenv("TARNDECK_DRIVES");
    EXPECT_EQ(big.output, expected.output);
    if (test::kMemoryFiguresTell) {
      EXPECT_LT(big.costKb, kMostKb) << big.output.substr(0, 2000);
    }
  }
}

}  // namespace
}  // namespace td
