// Stages on disk: links where the file system allows them (hard links on
// the game's own file system, symbolic links across), the folder gone with
// the Stage and the game's files untouched, and a stage a play no longer
// holds removed at the next start while one in use stays.
#include "tarn/loop/stage_folder.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/interpreter/interpreter_fixture.h"

namespace td {
namespace {

namespace fs = std::filesystem;
using interpreter_test::ReadFile;
using interpreter_test::WriteFile;

// An environment variable set for one test, put back after.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value->c_str(), 1) : unsetenv(name);
  }
  ~ScopedEnvironment() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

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
    ScopedEnvironment cache("XDG_CACHE_HOME", c.cache);
    ScopedEnvironment home("HOME", c.home);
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
