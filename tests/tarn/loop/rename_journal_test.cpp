// The rename journal: a play cut off after any rename comes back exactly at
// the next start of tarn, whatever the ACTIVE file says by then; the undo
// of a journal on its own, rename by rename; recover and a journal that
// cannot be written.
#include "tarn/loop/rename_journal.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "launcher/launch_script.h"
#include "platform/interpreter/interpreter_fixture.h"
#include "platform/text/text.h"
#include "support/child_process.h"
#include "support/temp_folder.h"
#include "tarn/config_line.h"
#include "tarn/loop/call_order.h"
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
    "Vswap.wl6",    "VgaHead.wl6",  "vgagraph.WL6", "VGADICT.wl6", "audiohed.WL6", "AudioT.wl6",  "Maphead.wl6",
    "GAMEMAPS.WL6", "MapTemp.wl6",  "VSWAP.A01",    "VgaHead.a01", "vgagraph.A01", "VGADICT.a01", "AUDIOHED.A01",
    "audiot.a01",   "Gamemaps.b01", "MAPHEAD.B01",  "maptemp.B01", "README.A01",   "readme.b01"};

// Stands in for tarndeck (each start takes the next step) and for the game.
class MenuAndGame : public ProcessRunner {
 public:
  int run(const std::vector<std::string>& argv, const std::string&) override {
    if (argv.empty() || argv[0] != kMenuProgram) {
      ++gameStarts;
      if (onGame) onGame();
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
  std::function<void()> onGame;  // what the game does while it runs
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
    options.interpreterSettings = InterpreterSettings{.shell = "/bin/false"};
    options.report = [this](const std::string& line) { messages_.push_back(line); };
    options.afterRename = std::move(afterRename);
    return options;
  }

  // The menu program plays WL6 with A01 and B01: the script as the writer
  // writes it, the flag renamed to the game.
  std::function<void()> plays() {
    return [this] {
      const StartFolder start{"C:", "C:\\TD"};
      LaunchState state;
      state.launchDrive = "C:";
      state.launchPath = "C:\\GAMES\\WOLF3D";
      state.launchCommand = "WOLF3D";
      state.dataId = "WL6";
      state.activeGraphicsId = "A01";
      state.activeLevelsId = "B01";
      std::string script;
      for (const std::string& line : GameScriptLines(start, state, "")) script += line + "\r\n";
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

// A save the game writes in the levels patch leaves with the patch's maps
// (the levels wildcard takes it along) and stays there: the batch's end
// is not taken for a file left renamed, and the patch's earlier save and
// the game's own come back as they were. A kill at any rename loses no save.
TEST_F(RenameJournalTest, ASaveMadeInALevelsPatchStaysWithIt) {
  root_.write("GAMES/WOLF3D/SAVEGAM0.B01", "earlier save in B01");
  root_.write("GAMES/WOLF3D/savegam0.wl6", "save in the game's own levels");
  const Files before = gameFolder();
  auto game = [this] {
    std::map<std::string, std::string> upper;  // the folder as the game sees it, in any case
    for (const auto& [name, bytes] : gameFolder()) upper[text::UpperCased(name)] = bytes;
    EXPECT_EQ(upper["SAVEGAM0.WL6"], "earlier save in B01");
    root_.write("GAMES/WOLF3D/SAVEGAM1.WL6", "new save in B01");
  };
  MenuAndGame menu;
  menu.steps = {plays(), leaves()};
  menu.onGame = game;
  int renames = 0;
  EXPECT_EQ(RunTarn(options(menu, [&renames](int done) { renames = done; })), 0);
  EXPECT_EQ(menu.gameStarts, 1);
  EXPECT_FALSE(root_.exists("TD/TARNDECK.JNL"));
  EXPECT_TRUE(messages_.empty()) << messages_.front();
  Files expected = before;
  expected["SAVEGAM1.B01"] = "new save in B01";
  EXPECT_EQ(gameFolder(), expected);

  for (int killAt = 1; killAt <= renames; ++killAt) {
    SCOPED_TRACE("killed after rename " + std::to_string(killAt));
    for (const auto& [name, bytes] : before) root_.write("GAMES/WOLF3D/" + name, bytes);
    for (const auto& [name, bytes] : gameFolder())
      if (!before.count(name)) fs::remove(root_.at("GAMES/WOLF3D/" + name));
    MenuAndGame cut;
    cut.steps = {plays()};
    cut.onGame = game;
    EXPECT_THROW(RunTarn(options(cut,
                                 [killAt](int done) {
                                   if (done == killAt) throw Killed{};
                                 })),
                 Killed);
    MenuAndGame next;
    next.steps = {leaves()};
    EXPECT_EQ(RunTarn(options(next)), 0);
    EXPECT_FALSE(root_.exists("TD/TARNDECK.JNL"));
    const Files after = gameFolder();
    std::vector<std::string> contents;
    for (const auto& [name, bytes] : after) contents.push_back(bytes);
    for (const auto& [name, bytes] : before)
      EXPECT_NE(std::find(contents.begin(), contents.end(), bytes), contents.end()) << name << " is lost";
    if (cut.gameStarts > 0) {
      EXPECT_NE(std::find(contents.begin(), contents.end(), "new save in B01"), contents.end());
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
  root_.write("TD/TARNDECK.JNL", "#\n" + folder + "\tVswap.wl6\tVswap.org\n" + folder + "\tVSWAP.A01\tVswap.wl6\n");
  root_.write("GAMES/WOLF3D/ACTIVE.WL6", "\"A02\",\"B01\"\r\n");
  DosDisk disk({{'C', root_.path()}}, root_.path());
  CallbackRunner runner;
  CommandInterpreter interpreter(disk, runner, console_, InterpreterSettings{.shell = "/bin/false"});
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
  EXPECT_EQ(console_.screen(), "tarn: read-only or access denied: cannot write TARNDECK.JNL in " + root_.at("TD") +
                                   ", which records the renames; the game was not started.\r\n"
                                   "Press any key to return to TarnDeck . . .\r\n");
}

// The flush of the journal (its data, and the folder entry of the new file)
// is what makes a rename undoable after a power cut: it must come before the
// first file moves.
TEST_F(RenameJournalTest, TheJournalIsFlushedBeforeTheFirstFileMoves) {
  MenuAndGame cut;
  cut.steps = {plays()};
  test::StartRecording();
  EXPECT_THROW(RunTarn(options(cut, [](int) { throw Killed{}; })), Killed);
  const std::vector<test::FileCall> calls = test::StopRecording();

  const std::string game = root_.at("GAMES/WOLF3D") + "/";
  auto firstRename = std::find_if(calls.begin(), calls.end(), [&](const test::FileCall& call) {
    return call.name == "renameat2" && call.path.rfind(game, 0) == 0;
  });
  ASSERT_NE(firstRename, calls.end());
  auto before = [&](const std::string& name, const std::string& path) {
    return std::any_of(calls.begin(), firstRename,
                       [&](const test::FileCall& call) { return call.name == name && call.path == path; });
  };
  EXPECT_TRUE(before("fdatasync", root_.at("TD/TARNDECK.JNL")));
  EXPECT_TRUE(before("fsync", root_.at("TD")));
}

// The file size limit of the process from now on (SIGXFSZ is ignored in the
// child that runs the play, so a write past it fails as on a full disk).
void LimitFileSize(rlim_t bytes) {
  struct rlimit limit;
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &limit);
}

std::string NotRecorded(const std::string& programFolder) {
  return "tarn: the disk is full: cannot write TARNDECK.JNL in " + programFolder +
         ", which records the renames; the game was not started.\r\n"
         "Press any key to return to TarnDeck . . .\r\n";
}

// The script is written whole, then the journal may grow to `limit` bytes:
// none, part of its first ren, part of the swap, or all of it.
TEST_F(RenameJournalTest, ASwapThatCannotBeRecordedStopsBeforeTheGameAndLosesNothing) {
  const Files before = gameFolder();
  for (rlim_t limit : {0, 150, 400, 800, 1100, 1 << 20}) {
    SCOPED_TRACE("journal limited to " + std::to_string(limit) + " bytes");
    test::ChildResult child = test::RunWithFileSizeLimit(std::size_t{1} << 30, [&] {
      MenuAndGame menu;
      menu.steps = {[&] {
                      plays()();
                      LimitFileSize(limit);
                    },
                    leaves()};
      console_.keys = {' '};
      const int status = RunTarn(options(menu));
      // The ren itself says why it failed, before the screen is cleared.
      const std::string before = console_.output.substr(0, console_.clearedAt);
      const std::string renSaid = before.find("Insufficient disk space\r\n") != std::string::npos ? "room" : "";
      return std::to_string(status) + " " + std::to_string(menu.gameStarts) + " " + std::to_string(menu.steps.size()) +
             " " + renSaid + "\n" + console_.screen();
    });
    ASSERT_TRUE(child.exited) << child.signal;
    const bool whole = limit == (1 << 20);
    EXPECT_EQ(child.report, whole ? "0 1 0 \n" : "0 0 0 room\n" + NotRecorded(root_.at("TD")));
    EXPECT_EQ(gameFolder(), before);
    EXPECT_EQ(root_.list("TD"), (std::vector<std::string>{"MENUFLAG.TRN", "TARNDECK.BAT", "TARNDECK.CFG"}));
  }
}

// A small file system of its own over the drive, removed at the end; empty
// when this machine cannot mount one (mounting needs root).
class SmallDisk {
 public:
  SmallDisk(const std::string& folder, int kilobytes) : folder_(folder) {
    const Files files = Snapshot(folder);
    const std::string size = "size=" + std::to_string(kilobytes) + "k";
    mounted_ = mount("tarndeck-test", folder.c_str(), "tmpfs", 0, size.c_str()) == 0;
    if (!mounted_) return;
    for (const auto& [name, contents] : files) {
      if (name.back() == '/') continue;
      fs::create_directories(fs::path(folder_ + "/" + name).parent_path());
      std::ofstream(folder_ + "/" + name, std::ios::binary) << contents;
    }
  }
  ~SmallDisk() {
    if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }

  // Fills the disk but for `pages` free pages of 4 KiB.
  void fillLeaving(int pages) const {
    const std::string filler = folder_ + "/filler";
    {
      std::ofstream out(filler, std::ios::binary | std::ios::app);
      const std::string block(4096, 'x');
      while (out.write(block.data(), block.size()) && out.flush()) {
      }
    }
    const auto size = fs::file_size(filler);
    const auto freed = std::uintmax_t{4096} * static_cast<std::uintmax_t>(pages);
    fs::resize_file(filler, size > freed ? size - freed : 0);
  }
  void empty() const { fs::remove(folder_ + "/filler"); }

 private:
  std::string folder_;
  bool mounted_ = false;
};

// The whole drive on a small disk, filled to several levels before the swap
// and by the game itself while it runs: either the game runs and every file
// comes back, or it does not start and every file is as it was.
TEST_F(RenameJournalTest, AFullDiskLosesNothingBeforeOrDuringThePlay) {
  SmallDisk disk(root_.path(), 512);
  if (!disk.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
  fs::permissions(root_.at("GAMES/WOLF3D/wolf3d"), fs::perms::owner_all);
  const Files before = gameFolder();
  struct Level {
    int freePages;   // left before the swap
    bool gameFills;  // the game takes what is left
    bool gameStarts;
  };
  for (const Level level :
       {Level{0, false, false}, Level{1, false, true}, Level{1, true, true}, Level{3, true, true}}) {
    SCOPED_TRACE(std::to_string(level.freePages) + " pages free" + (level.gameFills ? ", the game fills them" : ""));
    MenuAndGame menu;
    menu.steps = {[&] {
                    plays()();
                    disk.fillLeaving(level.freePages);
                  },
                  leaves()};
    console_ = ScriptedConsole();
    console_.keys = {' '};
    TarnOptions start = options(menu);
    ProcessRunner* game = start.processes;
    CallbackRunner filling;
    filling.onRun = [&](const std::vector<std::string>& argv, const std::string& folder) {
      if (argv.at(0) != kMenuProgram && level.gameFills) disk.fillLeaving(0);
      return game->run(argv, folder);
    };
    start.processes = &filling;

    EXPECT_EQ(RunTarn(start), 0);

    EXPECT_EQ(menu.gameStarts, level.gameStarts ? 1 : 0);
    EXPECT_EQ(console_.screen(), level.gameStarts ? "" : NotRecorded(root_.at("TD")));
    EXPECT_EQ(gameFolder(), before);
    EXPECT_FALSE(root_.exists("TD/TARNDECK.JNL"));
    EXPECT_TRUE(root_.exists("TD/MENUFLAG.TRN"));
    disk.empty();
  }
}

// Extensions of mixed case: the wildcard rule spells a changed field as the
// pattern does, so only the journal knows the letters each name had.
TEST_F(RenameJournalTest, EveryNameComesBackAsItWasSpelt) {
  fs::remove_all(root_.at("GAMES/WOLF3D"));
  for (const std::string name :
       {"Maphead.Wl6", "GameMaps.wL6", "MapTemp.Wl6", "Vswap.wL6", "VgaHead.Wl6", "VgaGraph.Wl6", "VgaDict.Wl6",
        "AudioHed.wL6", "AudioT.wL6", "Maphead.b01", "GameMaps.B01", "Vswap.a01", "AudioHed.A01", "AudioT.a01"})
    root_.write("GAMES/WOLF3D/" + std::string(name), name);
  root_.write("GAMES/WOLF3D/wolf3d", "#!/bin/sh\n");
  root_.write("GAMES/WOLF3D/ACTIVE.WL6", "\"A01\",\"B01\"\r\n");
  fs::permissions(root_.at("GAMES/WOLF3D/wolf3d"), fs::perms::owner_all);
  const Files before = gameFolder();

  const int renames = renamesOfAWholePlay();

  EXPECT_GT(renames, 10) << console_.output;
  EXPECT_EQ(gameFolder(), before);
}

// A journal anyone could have written names a folder outside the
// installation, a name that climbs out of the game folder and a rename of
// more than the extension: none of them is undone, the one rename a batch
// could have made is, and the journal is kept for the user under a name
// of its own. Both at the start of tarn and from recover.
TEST_F(RenameJournalTest, AJournalIsTrustedOnlyInsideTheInstallation) {
  const std::string game = root_.at("GAMES/WOLF3D");
  const std::string elsewhere = root_.at("ELSEWHERE");
  for (const bool atStart : {true, false}) {
    SCOPED_TRACE(atStart ? "at the start" : "from recover");
    fs::remove_all(root_.at("ELSEWHERE"));
    root_.write("ELSEWHERE/notes.new", "notes");
    root_.write("ELSEWHERE/letter.txt", "letter");
    fs::rename(game + "/Vswap.wl6", game + "/Vswap.org");
    const std::string journal = "# hand-made\n" + elsewhere + "\tnotes.txt\tnotes.new\n" + game +
                                "\t../../ELSEWHERE/letter.txt\tREADME.A01\n" + game + "\tgamemaps.wl6\treadme.b01\n" +
                                game + "\tVswap.wl6\tVswap.org\n";
    root_.write("TD/TARNDECK.JNL", journal);
    const Files outside = Snapshot(elsewhere);
    std::vector<std::string> said;
    if (atStart) {
      MenuAndGame menu;
      menu.steps = {leaves()};
      messages_.clear();
      EXPECT_EQ(RunTarn(options(menu)), 0);
      said = messages_;
    } else {
      DosDisk disk({{'C', root_.path()}}, root_.path());
      CallbackRunner runner;
      CommandInterpreter interpreter(disk, runner, console_, InterpreterSettings{.shell = "/bin/false"});
      AddRecoverCommand(interpreter, root_.at("TD"));
      console_.output.clear();
      interpreter.runLine("recover C:\\GAMES\\WOLF3D");
      std::string line;
      for (char ch : console_.output) {
        if (ch == '\n')
          said.push_back(line), line.clear();
        else if (ch != '\r')
          line += ch;
      }
    }

    EXPECT_EQ(Snapshot(elsewhere), outside);
    EXPECT_EQ(root_.read("GAMES/WOLF3D/Vswap.wl6"), "Vswap.wl6");
    EXPECT_EQ(root_.read("GAMES/WOLF3D/README.A01"), "README.A01");
    EXPECT_EQ(root_.read("GAMES/WOLF3D/readme.b01"), "readme.b01");
    EXPECT_FALSE(root_.exists("TD/TARNDECK.JNL"));
    const std::string kept = atStart ? "TARNDECK.JN1" : "TARNDECK.JN2";
    EXPECT_EQ(root_.read("TD/" + kept), journal);
    const std::string prefix = atStart ? "tarn: " : "recover: ";
    for (const std::string& expected :
         {prefix + "undid 1 of 4 renames", prefix + "left alone: " + elsewhere + " is no game or add-on folder",
          prefix + "left alone: ../../ELSEWHERE/letter.txt -> README.A01 is more than a change of extension",
          prefix + "left alone: gamemaps.wl6 -> readme.b01 is more than a change of extension",
          prefix + "kept the journal as " + kept}) {
      EXPECT_TRUE(std::any_of(said.begin(), said.end(), [&](const std::string& line) {
        return line.rfind(expected, 0) == 0;
      })) << expected;
    }
  }
}

}  // namespace
}  // namespace td
