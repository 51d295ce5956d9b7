// The game menu's visit: the status rows are drawn from what the visit
// loaded, so a drawing reads no file; only a load sees the disk again.
#include "launcher/game_visit.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "toolkit/layout.h"
#include "program/menu_files.h"
#include "support/launcher_fixture.h"

namespace td::test {
namespace {

// An 80-column row of blanks with texts placed at 1-based columns.
std::string Row(const std::vector<std::pair<int, std::string>>& pieces) {
  std::string row(80, ' ');
  for (const auto& [column, text] : pieces) row.replace(column - 1, text.size(), text);
  return row;
}

const std::string kAlphaRow = Row({{5, "Graphics :  Alpha graphics"}, {45, "Levels :  Xylophone levels"}});
const std::string kCyanRow = Row({{5, "Graphics :  Cyan graphics"}, {45, "Levels :  Second levels"}});

struct GameVisitTest : ::testing::Test {
  LauncherProgram game;
  HeadlessProgram& program = game.program;
  td::Run run{program.machine};
  std::vector<int> errors;

  GameVisitTest() {
    game.writeGraphics({PatchLine("AB", "Alpha graphics"), PatchLine("CDE", "Cyan graphics")});
    game.writeLevels({PatchLine("XYZ", "Xylophone levels"), PatchLine("L02", "Second levels")});
    game.writeActive("AB", "XYZ");
    run.screen.toolkit.installErrorHandler([this](int number) { errors.push_back(number); });
    ReadMainMenu(run.screen.toolkit, run.tables);
    run.launch.currentId = "WL6";
    LoadLists(run.screen.toolkit, run.tables, run.launch);
  }

  // The status rows alone, on a cleared screen.
  std::string drawnRow3(const GameVisit& visit) {
    ClearInBackground(run.screen);
    visit.drawActive();
    return program.row(3);
  }
};

TEST_F(GameVisitTest, ADrawingShowsWhatTheVisitLoadedWhateverTheDiskHoldsSince) {
  GameVisit visit(run);
  visit.enterGameFolder();
  visit.loadActive();
  ASSERT_EQ(drawnRow3(visit), kAlphaRow);

  // Another choice on the disk: drawings go on showing the loaded one ...
  game.writeActive("CDE", "L02");
  EXPECT_EQ(drawnRow3(visit), kAlphaRow);
  EXPECT_EQ(drawnRow3(visit), kAlphaRow);
  EXPECT_EQ(run.launch.activeGraphicsId, "AB ");
  EXPECT_EQ(run.positions.graphicsPosition, 1);
  // ... until the visit loads again, and then the positions follow.
  visit.loadActive();
  EXPECT_EQ(drawnRow3(visit), kCyanRow);
  EXPECT_EQ(run.positions.graphicsPosition, 2);
  EXPECT_EQ(run.positions.levelsPosition, 2);

  // With the game's folder gone, a drawing raises no error: it has no file
  // to open.
  std::filesystem::remove_all(program.folder.at(LauncherProgram::kGameFolder));
  EXPECT_EQ(drawnRow3(visit), kCyanRow);
  EXPECT_EQ(errors, std::vector<int>{});
}

TEST_F(GameVisitTest, ARefusalFoundByALoadStaysUntilTheNextLoad) {
  GameVisit visit(run);
  visit.enterGameFolder();
  game.writeActive("QQQ", "XYZ");  // no such graphics patch: the file is damaged
  visit.loadActive();
  EXPECT_TRUE(visit.playRefused());
  EXPECT_EQ(program.trimmedRow(1), "");  // the notice is drawn, not loaded
  ClearInBackground(run.screen);
  visit.drawActive();
  EXPECT_EQ(program.trimmedRow(1), "    The CONFIG.WL6 file is corrupt or faulty. You MUST select a graphics");

  game.writeActive("AB", "XYZ");
  EXPECT_TRUE(visit.playRefused());
  visit.drawActive();
  EXPECT_TRUE(visit.playRefused());
  visit.loadActive();
  EXPECT_FALSE(visit.playRefused());
  EXPECT_EQ(drawnRow3(visit), kAlphaRow);
}

}  // namespace
}  // namespace td::test
