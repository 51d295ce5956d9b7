// The staged play's line, as the launch script writer spells it and tarn
// reads it back; and where such a play keeps its saves.
#include "install/staged_play_words.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "install/data_home.h"
#include "install/engine_saves.h"

namespace td::install {
namespace {

TEST(StagedPlayWordsTest, TheLineReadsBackAsItWasWritten) {
  struct Case {
    StagedPlayWords words;
    std::string line;
    StagedPlayWords read;  // blanks trimmed, a blank id as none
  };
  const std::vector<Case> cases = {
      {{"ecwolf", "WL6", "WL6", "A01", "B01", "-e 2"},
       "stageplay ecwolf WL6 WL6 A01 B01 -e 2",
       {"ecwolf", "WL6", "WL6", "A01", "B01", "-e 2"}},
      {{"bstone", "BS6", "BS6", "   ", "B0 ", "  "},
       "stageplay bstone BS6 BS6 - B0",
       {"bstone", "BS6", "BS6", "", "B0", ""}},
      // The extension is kept as it stands, blanks and quotes inside it too.
      {{"lzwolf", "SOD", "SOD", "000", "000", " --file \"a b.pk3\"  -x "},
       "stageplay lzwolf SOD SOD 000 000 --file \"a b.pk3\"  -x",
       {"lzwolf", "SOD", "SOD", "000", "000", "--file \"a b.pk3\"  -x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string line = StagedPlayLine(c.words);
    EXPECT_EQ(line, c.line);
    EXPECT_TRUE(IsStagedPlayLine(line));
    const std::optional<StagedPlayWords> read = ParseStagedPlayArguments(line.substr(kStagedPlayCommand.size()));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->engine, c.read.engine);
    EXPECT_EQ(read->gameId, c.read.gameId);
    EXPECT_EQ(read->dataId, c.read.dataId);
    EXPECT_EQ(read->graphicsId, c.read.graphicsId);
    EXPECT_EQ(read->levelsId, c.read.levelsId);
    EXPECT_EQ(read->extension, c.read.extension);
  }
}

TEST(StagedPlayWordsTest, ALineShortOfItsWordsIsNotRead) {
  for (const std::string arguments : {"", " ecwolf", " ecwolf WL6 WL6 A01", " ecwolf - - A01 B01"})
    EXPECT_FALSE(ParseStagedPlayArguments(arguments)) << arguments;
  for (const std::string line : {"WOLF3D -e 2", "stageplayer x", "", "if exist X stageplay"})
    EXPECT_FALSE(IsStagedPlayLine(line)) << line;
  EXPECT_TRUE(IsStagedPlayLine("  STAGEPLAY ecwolf WL6 WL6 - -"));
}

TEST(EngineSavesTest, AFolderPerGameAndLevelsUnderTheDataFolder) {
  struct Case {
    std::string game, levels, data, subfolder;
  };
  const std::vector<Case> cases = {
      {"WL6", "C01", "WL6", "saves/WL6/C01"}, {"wl6", "c01", "wl6", "saves/WL6/C01"},
      {"WL0", "000", "WL1", "saves/WL0/WL1"},  // the game's own levels
      {"SOD", "   ", "SOD", "saves/SOD/SOD"}, {"SD2", " B ", "SD2", "saves/SD2/B"},
  };
  for (const Case& c : cases) EXPECT_EQ(SavesSubfolder(c.game, c.levels, c.data), c.subfolder) << c.subfolder;

  struct Home {
    std::string xdg, home, folder;
  };
  const std::vector<Home> homes = {
      {"/x/data/", "/home/ann", "/x/data/tarndeck"},
      {"", "/home/ann", "/home/ann/.local/share/tarndeck"},
      {"relative", "/home/ann/", "/home/ann/.local/share/tarndeck"},
      {"", "", ""},
  };
  for (const Home& h : homes) {
    EXPECT_EQ(DataFolder(h.xdg, h.home), h.folder) << h.xdg << " " << h.home;
    // The data home itself, as the desktop entries and the program folder take it.
    EXPECT_EQ(UserDataHome(h.xdg, h.home), h.folder.empty() ? "" : h.folder.substr(0, h.folder.size() - 9));
  }
}

}  // namespace
}  // namespace td::install
