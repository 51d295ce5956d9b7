// The ACTIVE file between the menu program and tarn: what the game menu
// writes, tarn reads; what a user or an older run left, both read alike.
#include "program/flag_files.h"

#include <gtest/gtest.h>

#include "install/active_record.h"
#include "support/headless_program.h"

namespace td::test {
namespace {

struct ActiveFileTest : ::testing::Test {
  HeadlessProgram program;
  Toolkit toolkit{program.machine};
  LaunchState launch;
  std::vector<int> errors;
  ActiveFileTest() {
    launch.currentId = "WL6";
    toolkit.observer = [this](int number) { errors.push_back(number); };
  }
};

TEST_F(ActiveFileTest, WrittenRecordIsTheOneTarnParses) {
  WriteActivePatches(toolkit, launch, "a1", "B01");
  EXPECT_TRUE(errors.empty());
  const std::string bytes = program.programFile("ACTIVE.WL6");
  EXPECT_EQ(bytes, "\"a1 \",\"B01\"\r\n");
  const install::ActivePatches parsed = install::ParseActiveRecord(bytes);
  EXPECT_EQ(parsed.graphics, "a1 ");
  EXPECT_EQ(parsed.levels, "B01");
}

TEST_F(ActiveFileTest, FieldInputAndTarnsParserReadTheSameIds) {
  for (const std::string bytes : {"\"A01\",\"B01\"\r\n", "A01,B01\r\n", "  \"A0,1\" , \"B\"\r\n",
                                  "\"ABCDE\",\"   \"\r\n", "\"A01\"\n,\"B01\"\r\n"}) {
    SCOPED_TRACE(bytes);
    program.writeProgramBytes("ACTIVE.WL6", bytes);
    ReadActivePatches(toolkit, InstallationTables{}, launch);
    const install::ActivePatches parsed = install::ParseActiveRecord(bytes);
    EXPECT_EQ(launch.activeGraphicsId, parsed.graphics);
    EXPECT_EQ(launch.activeLevelsId, parsed.levels);
    EXPECT_TRUE(errors.empty());
  }
}

}  // namespace
}  // namespace td::test
