// New files put into a folder together through NewFiles: nothing under its
// name before place(), never over a file of the name in any case, and a
// failure at any step (a full disk, a file that turned up meanwhile) or a
// batch dropped unkept leaves the folder as it was.
#include "platform/dos/new_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos/dos_errors.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace td {
namespace {

using test::TempFolder;

// Each file: start, one write of its bytes, finish; the first error, or 0.
int WriteEach(NewFiles& batch, const std::vector<std::pair<std::string, std::string>>& files) {
  for (const auto& [name, bytes] : files) {
    if (int error = batch.start(name)) return error;
    if (int error = batch.write(bytes)) return error;
    if (int error = batch.finish()) return error;
  }
  return 0;
}

TEST(NewFilesTest, FilesTakeTheirNamesOnlyWhenPlacedAndStayWhenKept) {
  TempFolder root;
  root.write("game/vswap.wl6", "own walls");
  NewFiles batch(root.at("game"));
  ASSERT_EQ(WriteEach(batch, {{"vswap.p01", std::string(100000, 'w')}, {"readme.p01", "text"}}), 0);
  EXPECT_FALSE(root.exists("game/vswap.p01"));
  EXPECT_FALSE(root.exists("game/readme.p01"));
  EXPECT_EQ(batch.place(), 0);
  batch.keep();
  EXPECT_EQ(batch.names(), (std::vector<std::string>{"vswap.p01", "readme.p01"}));
  EXPECT_EQ(root.list("game"), (std::vector<std::string>{"readme.p01", "vswap.p01", "vswap.wl6"}));
  EXPECT_EQ(root.read("game/vswap.p01"), std::string(100000, 'w'));
  EXPECT_EQ(root.read("game/readme.p01"), "text");
  EXPECT_EQ(root.read("game/vswap.wl6"), "own walls");
}

TEST(NewFilesTest, ANameTakenInAnyCaseIsRefusedAndTheBatchLeavesNothing) {
  const struct {
    std::string there;  // in the folder before, "" for none
    std::vector<std::string> names;
  } cases[] = {
      {"VSWAP.P01", {"maphead.p01", "vswap.p01"}},
      {"vswap.p01", {"vswap.p01"}},
      {"", {"vswap.p01", "VSWAP.P01"}},  // twice in the batch
      {"", {"maphead.p01", "sub/vswap.p01"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.names.back());
    TempFolder root;
    root.makeFolder("game");
    if (!c.there.empty()) root.write("game/" + c.there, "someone else's");
    const std::vector<std::string> before = root.list("game");
    {
      NewFiles batch(root.at("game"));
      std::vector<std::pair<std::string, std::string>> files;
      for (const std::string& name : c.names) files.push_back({name, "patch"});
      const int expected =
          c.names.back().find('/') != std::string::npos ? dos_error::kBadFileName : dos_error::kFileExists;
      EXPECT_EQ(WriteEach(batch, files), expected);
      EXPECT_EQ(batch.place(), expected);
      batch.keep();
    }
    EXPECT_EQ(root.list("game"), before);
    if (!c.there.empty()) {
      EXPECT_EQ(root.read("game/" + c.there), "someone else's");
    }
  }
}

TEST(NewFilesTest, AFileThatTurnsUpBeforePlacingIsKeptAndTheBatchTakenBack) {
  TempFolder root;
  root.makeFolder("game");
  NewFiles batch(root.at("game"));
  ASSERT_EQ(WriteEach(batch, {{"maphead.p01", "head"}, {"gamemaps.p01", "maps"}}), 0);
  root.write("game/GAMEMAPS.P01", "came meanwhile");
  EXPECT_EQ(batch.place(), dos_error::kFileExists);
  batch.keep();
  EXPECT_EQ(root.list("game"), (std::vector<std::string>{"GAMEMAPS.P01"}));
  EXPECT_EQ(root.read("game/GAMEMAPS.P01"), "came meanwhile");
}

TEST(NewFilesTest, ABatchDroppedUnkeptRemovesWhatItPlaced) {
  TempFolder root;
  root.write("game/vswap.wl6", "own walls");
  {
    NewFiles batch(root.at("game"));
    ASSERT_EQ(WriteEach(batch, {{"vswap.p01", "walls"}, {"vgahead.p01", "head"}}), 0);
    ASSERT_EQ(batch.place(), 0);
    EXPECT_TRUE(root.exists("game/vgahead.p01"));
  }
  EXPECT_EQ(root.list("game"), (std::vector<std::string>{"vswap.wl6"}));
}

// A full disk half-way: the second file is larger than a file may grow.
TEST(NewFilesTest, AFullDiskHalfWayLeavesTheFolderAsItWas) {
  TempFolder root;
  root.write("game/vswap.wl6", "own walls");
  const test::ChildResult child = test::RunWithFileSizeLimit(4096, [&root] {
    NewFiles batch(root.at("game"));
    const int written =
        WriteEach(batch, {{"vswap.p01", std::string(1000, 'w')}, {"vgagraph.p01", std::string(8192, 'g')}});
    const int placed = batch.place();
    batch.keep();
    return std::to_string(written) + " " + std::to_string(placed);
  });
  ASSERT_TRUE(child.exited) << child.report;
  EXPECT_EQ(child.report, "61 61");
  EXPECT_EQ(root.list("game"), (std::vector<std::string>{"vswap.wl6"}));
}

}  // namespace
}  // namespace td
