// The names a stage shows against what the rename swap really does: the
// swap-in lines run in the interpreter on a copy of the game folder, and
// the stage must hold exactly the names the folder then has (saved games
// aside), each carrying the file the swap gave that name.
#include "tarn/loop/stage_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "install/saved_games.h"
#include "install/swap_lines.h"
#include "platform/interpreter/interpreter_fixture.h"

namespace td {
namespace {

using interpreter_test::ReadFile;
using interpreter_test::ScriptedConsole;
using interpreter_test::WriteFile;

// A WL6 game with graphics patches G01 (VSWAP only) and G02 (the VGA and
// audio files, in lower case), levels patches L01 (maps and a save made in
// it) and L02 (maps with MAPTEMP); each file holds its own name.
const std::vector<std::string> kGameFolder = {
    "VSWAP.WL6",    "VGAHEAD.WL6",  "VGAGRAPH.WL6", "VGADICT.WL6",  "AUDIOHED.WL6", "AUDIOT.WL6",
    "MAPHEAD.WL6",  "GAMEMAPS.WL6", "WOLF3D.EXE",   "CONFIG.WL6",   "SAVEGAM0.WL6", "VSWAP.G01",
    "vgahead.g02",  "vgagraph.g02", "vgadict.g02",  "audiohed.g02", "audiot.g02",   "MAPHEAD.L01",
    "GAMEMAPS.L01", "SAVEGAM1.L01", "MAPHEAD.L02",  "MAPTEMP.L02",  "README.TXT",
};

std::vector<std::string> NamesAfterTheRealSwap(const std::string& folder, const install::SwapIds& ids) {
  DosDisk disk({{'C', folder}}, folder);
  RecordingProcessRunner processes;
  ScriptedConsole console;
  CommandInterpreter interpreter(disk, processes, console, InterpreterSettings{"/bin/false", "", {}, {}, ""});
  for (const std::string& line : install::SwapInLines(ids)) interpreter.runLine(line);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (!install::IsSavedGame(name)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(StageNamesTest, AStageShowsTheNamesTheRenameSwapGivesTheGameFolder) {
  const std::vector<install::SwapIds> cases = {
      {"WL6", "000", "000"}, {"WL6", "G01", "000"}, {"WL6", "000", "L01"}, {"WL6", "G02", "L01"},
      {"WL6", "G01", "L02"}, {"WL6", "G02", "L02"}, {"WL6", "G09", "L09"},  // listed but not on disk
  };
  for (const install::SwapIds& ids : cases) {
    SCOPED_TRACE(ids.graphics + " " + ids.levels);
    test::TempFolder root;
    for (const std::string& name : kGameFolder) WriteFile(root.at(name), name);

    const std::vector<StagedName> staged = NamesAfterSwapIn(kGameFolder, ids);
    const std::vector<std::string> swapped = NamesAfterTheRealSwap(root.path(), ids);

    std::vector<std::string> stagedNames;
    for (const StagedName& file : staged) stagedNames.push_back(file.name);
    EXPECT_EQ(stagedNames, swapped);
    // The file under each name is the one the swap put there.
    for (const StagedName& file : staged) EXPECT_EQ(ReadFile(root.at(file.name)), file.source) << file.name;
  }
}

TEST(StageNamesTest, ThePatchFilesAreThoseThatTookTheGamesExtension) {
  struct Case {
    install::SwapIds ids;
    std::vector<std::string> patch;  // "NAME<-SOURCE"
  };
  const std::vector<Case> cases = {
      {{"WL6", "000", "000"}, {}},
      {{"WL6", "G01", "000"}, {"VSWAP.WL6<-VSWAP.G01"}},
      {{"WL6", "G02", "L01"},
       {"GAMEMAPS.WL6<-GAMEMAPS.L01", "MAPHEAD.WL6<-MAPHEAD.L01", "audiohed.wl6<-audiohed.g02",
        "audiot.wl6<-audiot.g02", "vgadict.wl6<-vgadict.g02", "vgagraph.wl6<-vgagraph.g02",
        "vgahead.wl6<-vgahead.g02"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ids.graphics + " " + c.ids.levels);
    std::vector<std::string> patch;
    for (const StagedName& file : PatchFilesOf(NamesAfterSwapIn(kGameFolder, c.ids), "WL6"))
      patch.push_back(file.name + "<-" + file.source);
    EXPECT_EQ(patch, c.patch);
  }
}

}  // namespace
}  // namespace td
