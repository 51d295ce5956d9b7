// The files the shell writes (the flag file's contents, ACTIVE.<id>,
// COLOR.CFG) are replaced whole: the name keeps its case on disk and the
// permission bits stay; on a full disk the old file stays with one report.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "program/colour_file.h"
#include "program/flag_files.h"
#include "support/child_process.h"
#include "support/headless_program.h"

namespace td::test {
namespace {

// Ties one file the shell writes to the call that writes it and the exact bytes due, so both tests
// below run over the same three.
struct Writer {
  std::string onDisk;  // the old file's name as a user left it
  std::function<void(td::Run&)> write;
  std::string written;
};

// The bytes follow from what the FileWritesTest constructor sets: selections 7 and 3 give 7,3 and
// the five colours give their own line. An id is padded to three characters, so B1 gets a blank
// before its closing quote.
std::vector<Writer> Writers() {
  return {
      {"menuflag.add", [](td::Run& run) { WritePositions(run.screen.toolkit, run.positions, kAddonFlag); }, "7,3\r\n"},
      {"Active.Wl6", [](td::Run& run) { WriteActivePatches(run.screen.toolkit, run.launch, "A01", "B1"); },
       "\"A01\",\"B1 \"\r\n"},
      {"color.cfg", [](td::Run& run) { SaveColours(run.screen); }, "1,2,3,4,5\r\n"},
  };
}

struct FileWritesTest : ::testing::Test {
  HeadlessProgram program;
  td::Run run{program.machine};
  std::vector<int> errors;
  FileWritesTest() {
    run.screen.toolkit.observer = [this](int number) { errors.push_back(number); };
    run.launch.currentId = "WL6";
    run.positions.addonSelection = 7;
    run.positions.mainSelection = 3;
    run.screen.colours = {1, 2, 3, 4, 5};
  }
  // Gives the permission bits without the file type, or 0 when stat fails, so a missing file
  // cannot pass for one of mode 0604.
  mode_t modeOf(const std::string& name) const {
    struct stat info;
    return stat(program.folder.at("TD/" + name).c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
  }
};

TEST_F(FileWritesTest, TheNameOnDiskAndThePermissionBitsStay) {
  for (const Writer& writer : Writers()) {
    SCOPED_TRACE(writer.onDisk);
    program.writeProgramBytes(writer.onDisk, "old\r\n");
    ASSERT_EQ(chmod(program.folder.at("TD/" + writer.onDisk).c_str(), 0604), 0);
    writer.write(run);
    EXPECT_EQ(program.programFile(writer.onDisk), writer.written);
    EXPECT_EQ(modeOf(writer.onDisk), 0604u);
    // A single name means that neither a second file in another case nor a leftover of the
    // replacement stands beside it.
    EXPECT_EQ(program.folder.list("TD"), std::vector<std::string>{writer.onDisk});
    // The next writer's listing expects its own file alone.
    std::remove(program.folder.at("TD/" + writer.onDisk).c_str());
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(FileWritesTest, OnAFullDiskTheOldFileStaysWithOneReport) {
  for (const Writer& writer : Writers()) {
    SCOPED_TRACE(writer.onDisk);
    const std::string old = "an old record that is longer than the new one\r\n";
    program.writeProgramBytes(writer.onDisk, old);
    ChildResult child = RunWithFileSizeLimit(2, [&] {
      writer.write(run);
      std::string report;
      for (int number : errors) report += std::to_string(number) + " ";
      return report;
    });
    ASSERT_TRUE(child.exited) << child.report;
    // The child returns its error numbers as text with a blank after each; a second report would
    // lengthen the string.
    EXPECT_EQ(child.report, "61 ");
    EXPECT_EQ(program.programFile(writer.onDisk), old);
    EXPECT_EQ(program.folder.list("TD"), std::vector<std::string>{writer.onDisk});
    std::remove(program.folder.at("TD/" + writer.onDisk).c_str());
  }
}

}  // namespace
}  // namespace td::test
