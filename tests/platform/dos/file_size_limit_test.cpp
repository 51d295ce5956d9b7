// A save past the file-size limit with the programs' own set-up: the kernel
// answers the write with EFBIG instead of ending the writer with SIGXFSZ,
// and the replacement fails as on a full disk, the old file whole and no
// temporary file left. Without the set-up the same save kills the writer
// half-way and leaves its temporary file, which is why both programs make
// the call first.
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dos/dos_disk.h"
#include "platform/dos/file_replacement.h"
#include "platform/dos/file_size_limit.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace td {
namespace {

std::string Contents(const std::string& hostPath) {
  std::ifstream in(hostPath, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A 100 KB list saved line by line, as the editor saves, under a limit of
// 4 KB: the limit falls in the middle of a write.
std::string SaveBigList(DosDisk& disk) {
  DosFileWriter writer;
  if (int error = disk.openReplacement("GRAPHICS.WL6", writer)) return "open " + std::to_string(error);
  const std::string line = std::string(256, 'x') + "\r\n";
  int first = 0;
  for (int i = 0; i < 400 && first == 0; ++i) first = writer.write(line);
  const int closing = writer.close();
  return "write " + std::to_string(first) + " close " + std::to_string(closing);
}

TEST(FileSizeLimitTest, ASavePastTheLimitIsADiskFullErrorOnlyWithTheSetUp) {
  const std::string old = "A01Old graphics\r\n";
  for (bool setUp : {true, false}) {
    SCOPED_TRACE(setUp ? "with the set-up" : "without it");
    test::TempFolder root;
    root.write("GRAPHICS.WL6", old);
    const test::ChildResult child = test::RunWithFileSizeLimit(4096, [&root, setUp] {
      // The harness ignores the signal; a program starts with its default.
      signal(SIGXFSZ, SIG_DFL);
      if (setUp) file_size_limit::WriteErrorsInsteadOfSignal();
      DosDisk disk({{'C', root.path()}}, root.path());
      return SaveBigList(disk);
    });
    EXPECT_EQ(Contents(root.at("GRAPHICS.WL6")), old);
    if (setUp) {
      ASSERT_TRUE(child.exited) << "signal " << child.signal;
      EXPECT_EQ(child.report, "write 61 close 61");
      EXPECT_EQ(root.list(), std::vector<std::string>{"GRAPHICS.WL6"});
    } else {
      EXPECT_EQ(child.signal, SIGXFSZ) << child.report;
      EXPECT_EQ(root.list(),
                (std::vector<std::string>{file_replacement::TemporaryName("GRAPHICS.WL6", child.pid), "GRAPHICS.WL6"}));
    }
  }
}

}  // namespace
}  // namespace td
