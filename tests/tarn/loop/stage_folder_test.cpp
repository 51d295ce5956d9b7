// Stages on disk: links where the file system allows them (hard links on
// the game's own file system, symbolic links across), the folder gone with
// the Stage and the game's files untouched, and a stage a play no longer
// holds removed at the next start while one in use stays.
#include "tarn/loop/stage_folder.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/interpreter/interpreter_fixture.h"
#include "support/scoped_environment.h"

namespace td {
namespace {

namespace fs = std::filesystem;
using interpreter_test::ReadFile;
using interpreter_test::WriteFile;

TEST(StageFolderTest, TheStageRootFollowsTheCacheFolderElseHome) {
  struct Case {
    std::optional<std::string> cache, home;
    std::string root;
  };
  const std::vector<Case> cases = {
      {"/c", "/h", "/c/tarndeck"},
      {std::nullopt, "/h", "/h/.cache/tarndeck"},
      {"relative", "/h", "/h/.cache/tarndeck"},  // the base directory rules ignore a relative path
      {std::nullopt, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    test::ScopedEnvironment cache("XDG_CACHE_HOME", c.cache);
    test::ScopedEnvironment home("HOME", c.home);
    EXPECT_EQ(StageRoot(), c.root);
  }
}

TEST(StageFolderTest, OnTheGamesFileSystemFilesAreHardLinkedAndTheStageGoesWithIt) {
  test::TempFolder root;
  WriteFile(root.at("game/VSWAP.G01"), "patch walls");
  std::string folder;
  {
    Stage stage(root.at("cache"));
    ASSERT_TRUE(stage.made()) << stage.error();
    folder = stage.folder();
    EXPECT_EQ(fs::path(folder).parent_path(), fs::path(root.at("cache")));
    ASSERT_TRUE(stage.place(root.at("game/VSWAP.G01"), "VSWAP.WL6"));
    EXPECT_EQ(stage.placings(), std::vector<StagePlacing>{StagePlacing::kHardLink});
    EXPECT_EQ(ReadFile(folder + "/VSWAP.WL6"), "patch walls");
    EXPECT_TRUE(fs::equivalent(folder + "/VSWAP.WL6", root.at("game/VSWAP.G01")));
  }
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_EQ(ReadFile(root.at("game/VSWAP.G01")), "patch walls");
  EXPECT_EQ(fs::hard_link_count(root.at("game/VSWAP.G01")), 1u);
}

// A stage on another file system than the game (a tmpfs mounted for the
// test) gets symbolic links; removing it leaves their targets.
TEST(StageFolderTest, OnAnotherFileSystemFilesAreSymbolicallyLinked) {
  test::TempFolder root;
  WriteFile(root.at("game/GAMEMAPS.L01"), "maps");
  fs::create_directories(root.at("cache"));
  if (mount("tmpfs", root.at("cache").c_str(), "tmpfs", 0, "size=1m") != 0)
    GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
  // Let go however the test ends, before the temporary folder goes.
  struct Unmount {
    std::string path;
    ~Unmount() { umount2(path.c_str(), MNT_DETACH); }
  } unmount{root.at("cache")};
  std::string folder;
  {
    Stage stage(root.at("cache"));
    ASSERT_TRUE(stage.made()) << stage.error();
    folder = stage.folder();
    ASSERT_TRUE(stage.place(root.at("game/GAMEMAPS.L01"), "GAMEMAPS.WL6"));
    EXPECT_EQ(stage.placings(), std::vector<StagePlacing>{StagePlacing::kSymbolicLink});
    EXPECT_TRUE(fs::is_symlink(folder + "/GAMEMAPS.WL6"));
    EXPECT_EQ(ReadFile(folder + "/GAMEMAPS.WL6"), "maps");
  }
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_EQ(ReadFile(root.at("game/GAMEMAPS.L01")), "maps");
}

TEST(StageFolderTest, AStageNoPlayHoldsIsRemovedAndOneInUseStays) {
  test::TempFolder root;
  WriteFile(root.at("game/MAPHEAD.L01"), "head");
  const std::string cache = root.at("cache");
  // Left by a killed play: a link to the game's file.
  fs::create_directories(cache + "/stage-left");
  fs::create_hard_link(root.at("game/MAPHEAD.L01"), cache + "/stage-left/MAPHEAD.WL6");
  WriteFile(cache + "/other/kept", "not a stage");
  Stage inUse(cache);
  ASSERT_TRUE(inUse.made());

  EXPECT_EQ(RemoveStaleStages(cache), std::vector<std::string>{cache + "/stage-left"});

  EXPECT_FALSE(fs::exists(cache + "/stage-left"));
  EXPECT_TRUE(fs::exists(inUse.folder()));
  EXPECT_EQ(ReadFile(cache + "/other/kept"), "not a stage");
  EXPECT_EQ(ReadFile(root.at("game/MAPHEAD.L01")), "head");
  EXPECT_EQ(StagesIn(cache), std::vector<std::string>{inUse.folder()});
}

// What an engine writes on the stage beside the placed files (a DOS game's
// save on C: when no overlay took it) is the player's: it is moved into the
// saves folder when the stage goes, under a numbered name where one is in
// the way, and the placed links just go.
TEST(StageFolderTest, FilesWrittenOnTheStageAreKeptInTheSavesFolder) {
  test::TempFolder root;
  WriteFile(root.at("game/VSWAP.G01"), "patch walls");
  WriteFile(root.at("saves/SAVEGAM1.WL6"), "an older save");
  std::string folder;
  std::vector<std::string> kept;
  {
    Stage stage(root.at("cache"));
    ASSERT_TRUE(stage.made()) << stage.error();
    folder = stage.folder();
    ASSERT_TRUE(stage.place(root.at("game/VSWAP.G01"), "VSWAP.WL6"));
    stage.keepWrittenFilesIn(root.at("saves"));
    WriteFile(folder + "/SAVEGAM0.WL6", "save zero");
    WriteFile(folder + "/SAVEGAM1.WL6", "save one");
    WriteFile(folder + "/CONFIGS/ENGINE.CFG", "settings");
    kept = stage.close();
  }
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{
                      "CONFIGS, written on the stage, is kept as " + root.at("saves/CONFIGS"),
                      "SAVEGAM0.WL6, written on the stage, is kept as " + root.at("saves/SAVEGAM0.WL6"),
                      "SAVEGAM1.WL6, written on the stage, is kept as " + root.at("saves/SAVEGAM1.WL6.1"),
                  }));
  EXPECT_EQ(ReadFile(root.at("saves/SAVEGAM0.WL6")), "save zero");
  EXPECT_EQ(ReadFile(root.at("saves/SAVEGAM1.WL6")), "an older save");
  EXPECT_EQ(ReadFile(root.at("saves/SAVEGAM1.WL6.1")), "save one");
  EXPECT_EQ(ReadFile(root.at("saves/CONFIGS/ENGINE.CFG")), "settings");
  EXPECT_FALSE(fs::exists(root.at("saves/VSWAP.WL6")));
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_FALSE(fs::exists(folder + ".keep"));
  EXPECT_EQ(ReadFile(root.at("game/VSWAP.G01")), "patch walls");
}

// A play killed on its stage: the process that made it is gone, and the
// next start keeps what was written there before it removes the stage.
TEST(StageFolderTest, AKilledPlaysStageKeepsWhatWasWrittenOnIt) {
  test::TempFolder root;
  WriteFile(root.at("game/MAPHEAD.L01"), "head");
  const std::string cache = root.at("cache");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The killed play: the stage made and written on, never closed.
    Stage* stage = new Stage(cache);
    const bool placed = stage->made() && stage->place(root.at("game/MAPHEAD.L01"), "MAPHEAD.WL6");
    if (placed) stage->keepWrittenFilesIn(root.at("saves"));
    if (placed) WriteFile(stage->folder() + "/SAVEGAM3.WL6", "save three");
    _exit(placed ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_EQ(StagesIn(cache).size(), 1u);
  const std::string stage = StagesIn(cache).front();

  std::vector<std::string> kept;
  EXPECT_EQ(RemoveStaleStages(cache, &kept), std::vector<std::string>{stage});
  EXPECT_EQ(kept, std::vector<std::string>{"SAVEGAM3.WL6, written on the stage, is kept as " +
                                           root.at("saves/SAVEGAM3.WL6")});
  EXPECT_EQ(ReadFile(root.at("saves/SAVEGAM3.WL6")), "save three");
  EXPECT_FALSE(fs::exists(root.at("saves/MAPHEAD.WL6")));
  EXPECT_TRUE(fs::is_empty(cache));
  EXPECT_EQ(ReadFile(root.at("game/MAPHEAD.L01")), "head");
}

TEST(StageFolderTest, AStageThatCannotBeMadeSaysWhy) {
  test::TempFolder root;
  WriteFile(root.at("cache"), "a file where the folder would be");
  Stage stage(root.at("cache"));
  EXPECT_FALSE(stage.made());
  EXPECT_NE(stage.error().find(root.at("cache")), std::string::npos) << stage.error();
  Stage nowhere("");
  EXPECT_FALSE(nowhere.made());
  EXPECT_FALSE(nowhere.error().empty());
}

}  // namespace
}  // namespace td
