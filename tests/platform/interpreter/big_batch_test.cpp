// A batch file past what any batch file holds (one line of 256 MB, or more
// than 1 MB of short lines) is not run and not read whole: the interpreter
// says so as it says a batch file is missing, and runs none of it, at the
// cost of one piece of it (the peak memory of a child that runs it).
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "platform/interpreter/interpreter_fixture.h"
#include "support/child_process.h"

namespace td::interpreter_test {
namespace {

constexpr long kMostKb = 8 * 1024;

TEST(BigBatchFile, OnePastItsBoundIsNotRunAndCostsNothing) {
  const struct {
    const char* what;
    std::function<void(std::ofstream&)> write;
  } cases[] = {
      {"one line of 256 MB",
       [](std::ofstream& out) {
         out << "echo started\r\n";
         const std::string piece(1 << 20, 'A');
         for (int n = 0; n < 256; ++n) out << piece;
       }},
      {"some 2 MB of short lines",
       [](std::ofstream& out) {
         for (int n = 0; n < 200000; ++n) out << "echo line " << n << "\r\n";
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    InterpreterFixture fixture;
    {
      std::ofstream out(fixture.c() + "/BIG.BAT", std::ios::binary);
      c.write(out);
    }
    const test::ChildResult child = test::RunInChild([&] {
      const long before = test::PeakMemoryKb();
      fixture.interpreter.runBatch("BIG.BAT", {});
      return std::to_string(test::PeakMemoryKb() - before) + "|" + fixture.console.output;
    });
    ASSERT_TRUE(child.exited) << child.signal;
    const std::size_t bar = child.report.find('|');
    ASSERT_NE(bar, std::string::npos) << child.report;
    EXPECT_EQ(child.report.substr(bar + 1), "Batch file too large\r\n");
    if (test::kMemoryFiguresTell) {
      EXPECT_LT(std::stol(child.report.substr(0, bar)), kMostKb);
    }
  }
}

}  // namespace
}  // namespace td::interpreter_test
