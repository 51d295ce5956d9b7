// The rename journal: a play cut off after any rename comes back exactly at
// the next start of tarn, whatever the ACTIVE file says by then; the undo
// of a journal on its own, rename by rename; recover and a journal that
// cannot be written.
#include "tarn/loop/rename_journal.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "launcher/launch_script.h"
#include "platform/interpreter/interpreter_fixture.h"
#include "support/temp_folder.h"
#include "tarn/config_line.h"
#include "tarn/loop/outer_loop.h"
#include "tarn/loop/recover_command.h"

namespace td {
namespace {

namespace fs = std::filesystem;
using interpreter_test::CallbackRunner;
using interpreter_test::ScriptedConsole;
using interpreter_test::Snapshot;
using Files = std::map<std::string, std::string>;

const std::string kMenuProgram = "/opt/td/tarndeck";

// Thrown from the rename hook: the batch stops there as under a kill, with
// the journal and the folder as they are at that moment.
struct Killed {};

// A game folder of mixed-case names, every family of the game and of both
// patches; each file holds its own name, so a wrong rename shows in the
// contents as well as in the names.
const std::vector<std::string> kMixedCaseFolder = {
    "Vswap.wl6",    "VgaHead.wl6",  "vgagraph.WL6", "VGADICT.wl6",  "audiohed.WL6", "AudioT.wl6",
    "Maphead.wl6",  "GAMEMAPS.WL6", "MapTemp.wl6",  "VSWAP.A01",    "VgaHead.a01",  "vgagraph.A01",
    "VGADICT.a01",  "AUDIOHED.A01", "audiot.a01",   "Gamemaps.b01", "MAPHEAD.B01",  "maptemp.B01",
    "README.A01",   "readme.b01"};

// Stands in for tarndeck (each start takes the next step) and for the game.
class MenuAndGame : public ProcessRunner {
 public:
  int run(const std::vector<std::string>& argv, const std::string&) override {
    if (argv.empty() || argv[0] != kMenuProgram) {
      ++gameStarts;
      return 0;
    }
    if (steps.empty()) {
      ADD_FAILURE() << "the menu program was started once too often";
      return 127;
    }
    std::function<void()> step = std::move(steps.front());
    steps.pop_front();
    step();
    return 0;
  }
  std::deque<std::function<void()>> steps;
  int gameStarts = 0;
};

class RenameJournalTest : public ::testing::Test {
 protected:
  RenameJournalTest() {
    root_.write("TD/TARNDECK.CFG", test::ConfigLine("BAT", "Shelf", "", "") +
                                       test::ConfigLine("WL6", "Wolfenstein 3-D", "WOLF3D", "C:\\GAMES\\WOLF3D"));
    root_.write("TD/MENUFLAG.TRN", "1,1\r\n");
    for (const std::string& name : kMixedCaseFolder) root_.write("GAMES/WOLF3D/" + name, name);
    root_.write("GAMES/WOLF3D/wolf3d", "#!/bin/sh\n");
    fs::permissions(root_.at("GAMES/WOLF3D/wolf3d"), fs::perms::owner_all);
    root_.write("GAMES/WOLF3D/ACTIVE.WL6", "\"A01\",\"B01\"\r\n");
  }

  // The options of one start of tarn; `afterRename` is the kill hook.
  TarnOptions options(MenuAndGame& menu, std::function<void(int)> afterRename = {}) {
    TarnOptions options;
    options.programFolder = root_.at("TD");
    options.menuProgram = kMenuProgram;
    options.processes = &menu;
    options.console = &console_;
    options.drives = std::map<char, std::string>{{'C', root_.path()}};
    options.interpreterSettings = InterpreterSettings{"/bin/false", "", {}, "", ""};
    options.report = [this](const std::string& line) { messages_.push_back(line); };
    options.afterRename = std::move(afterRename);
    return options;
  }

  // The menu program plays WL6 with A01 and B01: the script as the writer
  // writes it, the flag renamed to the game.
  std::function<void()> plays() {
    return [this] {
      RunState state;
      state.startDrive = "C:";
      state.startDirectory = "C:\\TD";
      state.launchDrive = "C:";
      state.launchPath = "C:\\GAMES\\WOLF3D";
      state.launchCommand = "WOLF3D";
      state.dataId = "WL6";
      state.activeGraphicsId = "A01";
      state.activeLevelsId = "B01";
      std::string script;
      for (const std::string& line : GameScriptLines(state, "")) script += line + "\r\n";
      root_.write("TD/TARNDECK.BAT", script);
      fs::rename(root_.at("TD/MENUFLAG.TRN"), root_.at("TD/MENUFLAG.WL6"));
    };
  }
  // The menu program leaves from whichever menu its flag names.
  std::function<void()> leaves() {
    return [this] {
      for (const std::string& name : root_.list("TD"))
        if (name.rfind("MENUFLAG.", 0) == 0) fs::rename(root_.at("TD/" + name), root_.at("TD/MENUFLAG.END"));
    };
  }

  // One play to its end; answers the number of renames it did.
  int renamesOfAWholePlay() {
    MenuAndGame menu;
    menu.steps = {plays(), leaves()};
    int renames = 0;
    EXPECT_EQ(RunTarn(options(menu, [&renames](int done) { renames = done; })), 0);
    return renames;
  }

  Files gameFolder() const { return Snapshot(root_.at("GAMES/WOLF3D")); }

  test::TempFolder root_;
  ScriptedConsole console_;
  std::vector<std::string> messages_;
};

TEST_F(RenameJournalTest, APlayCutOffAfterAnyRenameComesBackExactlyAtTheNextStart) {
  const Files before = gameFolder();
  const int renames = renamesOfAWholePlay();
  ASSERT_EQ(gameFolder(), before) << "a whole play is a round trip of names and contents";
  ASSERT_GT(renames, 20);
  EXPECT_FALSE(root_.exists("TD/TARNDECK.JNL"));

  for (const bool activeChanged : {false, true}) {
    for (int killAt = 1; killAt <= renames; ++killAt) {
      SCOPED_TRACE("killed after rename " + std::to_string(killAt) + (activeChanged ? ", ACTIVE changed" : ""));
      MenuAndGame cut;
      cut.steps = {plays()};
      EXPECT_THROW(RunTarn(options(cut,
                                   [killAt](int done) {
                                     if (done == killAt) throw Killed{};
                                   })),
                   Killed);
      ASSERT_TRUE(root_.exists("TD/TARNDECK.JNL"));
      if (activeChanged) root_.write("GAMES/WOLF3D/ACTIVE.WL6", "\"A02\",\"B02\"\r\n");

      MenuAndGame next;
      next.steps = {leaves()};
      EXPECT_EQ(RunTarn(options(next)), 0);

      Files expected = before;
      if (activeChanged) expected["ACTIVE.WL6"] = "\"A02\",\"B02\"\r\n";
      ASSERT_EQ(gameFolder(), expected);
      EXPECT_FALSE(root_.exists("TD/TARNDECK.JNL"));
      EXPECT_TRUE(root_.exists("TD/MENUFLAG.TRN"));
      root_.write("GAMES/WOLF3D/ACTIVE.WL6", "\"A01\",\"B01\"\r\n");
    }
  }
}

TEST_F(RenameJournalTest, TheJournalIsPlainTextWrittenBeforeTheFirstRename) {
  std::string seen;
  MenuAndGame cut;
  cut.steps = {plays()};
  EXPECT_THROW(RunTarn(options(cut,
                               [&](int) {
                                 seen = root_.read("TD/TARNDECK.JNL");
                                 throw Killed{};
                               })),
               Killed);
  // The first ren of the script moves the game's two map files away: both
  // are journalled before the first of them moves.
  const std::string folder = root_.at("GAMES/WOLF3D");
  EXPECT_EQ(seen.substr(seen.find('\n') + 1),
            folder + "\tGAMEMAPS.WL6\tGAMEMAPS.ORG\n" + folder + "\tMaphead.wl6\tMaphead.org\n");
  EXPECT_EQ(seen[0], '#');
}

struct UndoCase {
  const char* name;
  Files before;                    // the game folder when tarn starts
  std::vector<std::string> steps;  // journal lines: "old>new"
  std::string tail;                // bytes after the last line
  Files after;
  std::string message;  // a line tarn reports; empty: only the summary
};

std::vector<UndoCase> UndoCases() {
  return {
      {"LastRenameFirst",
       {{"Vswap.org", "own"}, {"Vswap.wl6", "patch"}},
       {"Vswap.wl6>Vswap.org", "VSWAP.A01>Vswap.wl6"},
       "",
       {{"Vswap.wl6", "own"}, {"VSWAP.A01", "patch"}},
       "tarn: undid 2 of 2 renames"},
      {"PlannedButNeverDone",
       {{"GAMEMAPS.ORG", "own maps"}, {"Maphead.wl6", "own head"}},
       {"GAMEMAPS.WL6>GAMEMAPS.ORG", "Maphead.wl6>Maphead.org"},
       "",
       {{"GAMEMAPS.WL6", "own maps"}, {"Maphead.wl6", "own head"}},
       "tarn: undid 1 of 2 renames"},
      {"AFileThatIsGone",
       {{"Vswap.org", "own"}},
       {"Vswap.wl6>Vswap.org", "VSWAP.A01>Vswap.wl6"},
       "",
       {{"Vswap.wl6", "own"}},
       "tarn: neither VSWAP.A01 nor Vswap.wl6 is in "},
      {"OldNameTakenMeanwhile",
       {{"Vswap.org", "own"}, {"vswap.WL6", "someone else's"}},
       {"Vswap.wl6>Vswap.org"},
       "",
       {{"Vswap.org", "own"}, {"vswap.WL6", "someone else's"}},
       "tarn: left Vswap.org in "},
      {"ALineCutOffByTheKill",
       {{"Vswap.org", "own"}},
       {"Vswap.wl6>Vswap.org"},
       "/games/wol",
       {{"Vswap.wl6", "own"}},
       "tarn: undid 1 of 1 renames"},
  };
}

TEST_F(RenameJournalTest, UndoPutsBackOnlyWhatItCanWithoutOverwriting) {
  for (const UndoCase& c : UndoCases()) {
    SCOPED_TRACE(c.name);
    fs::remove_all(root_.at("GAMES/WOLF3D"));
    root_.makeFolder("GAMES/WOLF3D");
    for (const auto& [name, contents] : c.before) root_.write("GAMES/WOLF3D/" + name, contents);
    std::string journal = "# a journal\n";
    for (const std::string& step : c.steps) {
      std::size_t arrow = step.find('>');
      journal += root_.at("GAMES/WOLF3D") + "\t" + step.substr(0, arrow) + "\t" + step.substr(arrow + 1) + "\n";
    }
    root_.write("TD/TARNDECK.JNL", journal + c.tail);
    messages_.clear();

    MenuAndGame menu;
    menu.steps = {leaves()};
    EXPECT_EQ(RunTarn(options(menu)), 0);

    EXPECT_EQ(gameFolder(), c.after);
    EXPECT_FALSE(root_.exists("TD/TARNDECK.JNL"));
    bool said = false;
    for (const std::string& line : messages_) said = said || line.find(c.message) == 0;
    EXPECT_TRUE(said) << c.message;
  }
}

// recover, started by a batch of its own, trusts a journal another batch
// left over the ACTIVE file, which here names the wrong patch.
TEST_F(RenameJournalTest, RecoverUndoesAJournalLeftBehindInsteadOfGuessing) {
  fs::rename(root_.at("GAMES/WOLF3D/Vswap.wl6"), root_.at("GAMES/WOLF3D/Vswap.org"));
  fs::rename(root_.at("GAMES/WOLF3D/VSWAP.A01"), root_.at("GAMES/WOLF3D/Vswap.wl6"));
  const std::string folder = root_.at("GAMES/WOLF3D");
  root_.write("TD/TARNDECK.JNL",
              "#\n" + folder + "\tVswap.wl6\tVswap.org\n" + folder + "\tVSWAP.A01\tVswap.wl6\n");
  root_.write("GAMES/WOLF3D/ACTIVE.WL6", "\"A02\",\"B01\"\r\n");
  DosDisk disk({{'C', root_.path()}}, root_.path());
  CallbackRunner runner;
  CommandInterpreter interpreter(disk, runner, console_, InterpreterSettings{"/bin/false", "", {}, "", ""});
  AddRecoverCommand(interpreter, root_.at("TD"));

  interpreter.runLine("recover C:\\GAMES\\WOLF3D");

  EXPECT_EQ(root_.read("GAMES/WOLF3D/Vswap.wl6"), "Vswap.wl6");
  EXPECT_EQ(root_.read("GAMES/WOLF3D/VSWAP.A01"), "VSWAP.A01");
  EXPECT_FALSE(root_.exists("GAMES/WOLF3D/Vswap.a02"));
  EXPECT_FALSE(root_.exists("TD/TARNDECK.JNL"));
  EXPECT_NE(console_.output.find("recover: undid 2 of 2 renames"), std::string::npos) << console_.output;
}

// Without a journal on disk no rename may happen: a journal that cannot be
// written refuses the ren, and the game keeps its own files.
TEST_F(RenameJournalTest, AJournalThatCannotBeWrittenRefusesEveryRename) {
  root_.makeFolder("TD/TARNDECK.JNL");
  const Files before = gameFolder();
  MenuAndGame menu;
  menu.steps = {plays(), leaves()};
  console_.keys = {' '};

  EXPECT_EQ(RunTarn(options(menu)), 0);

  EXPECT_EQ(gameFolder(), before);
  EXPECT_EQ(menu.gameStarts, 0);
  EXPECT_EQ(console_.screen(),
            "tarn: access denied: the renames could not be recorded; the game was not started.\r\n"
            "Press any key to return to TarnDeck . . .\r\n");
}

}  // namespace
}  // namespace td
