// `tarn play` with the real binaries on a demo installation: a game played
// with no menu, from a script with standard input closed and in a
// pseudo-terminal; the patches swapped in and put back, ACTIVE. changed only
// by a play that starts, the game's exit status passed on, and each refusal
// said in one line with nothing touched.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/folder_snapshot.h"
#include "e2e/pty_keys.h"
#include "e2e/pty_terminal.h"
#include "support/syscall_faults.h"
#include "support/temp_folder.h"

namespace td::test {
namespace {

// This text stands for the menu being on screen: the tests of a play expect it to be absent, and
// AnotherTarnRunningRefusesThePlay waits for it before it goes on.
const std::string kMainTitle = "TarnDeck demo shelf";
// For runs with captured output. TARNDECK_DEMO_NOWAIT is set because nobody is there to press a
// key; the terminal tests unset it and answer the game's "Press Enter" themselves. The names
// without a value are the ones those tests put in options.unset.
const std::map<std::string, std::optional<std::string>> kNoWait = {{"TARNDECK_DEMO_NOWAIT", "1"},
                                                                   {"TARNDECK_DRIVES", std::nullopt},
                                                                   {"TARNDECK_HOME", std::nullopt},
                                                                   {"TARNDECK_PROGRAM", std::nullopt}};

// Each test gets a demo installation of its own, so it may rename, overwrite or kill freely. The
// usual pattern is a snapshot of a folder, one run of tarn, then a second snapshot compared with
// the first.
class PlayE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    const CapturedRun maker = RunCaptured({BuiltProgram("tarn"), "--make-demo", folder.at("demo")}, folder.path());
    // A fatal failure in SetUp keeps the test body from running, so no test works on a half-made
    // installation.
    ASSERT_EQ(maker.status, 0) << maker.err;
  }

  std::string program() const { return folder.at("demo/TARNDECK"); }
  // Relative to the test's folder, unlike program(), which is a full path. folder.read and
  // folder.write take it as it is; a snapshot or a strace prefix needs folder.at(wolf()).
  std::string wolf() const { return "demo/GAMES/WOLF3D"; }

  // Runs tarn play to its end and captures its output. Callers give the game ID and options;
  // --program is added last, so no test can touch another installation by leaving it out.
  CapturedRun play(std::vector<std::string> arguments) const {
    std::vector<std::string> argv = {BuiltProgram("tarn"), "play"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    argv.insert(argv.end(), {"--program", program()});
    return RunCaptured(argv, folder.path(), kNoWait);
  }

  // The stand-in game ends with this status after showing its data files.
  void gameEndsWith(int status) const {
    // The exit line is appended, so the script's own lines still run and print first. Call this
    // before taking a snapshot, or the changed script counts as a difference made by the play.
    folder.write(wolf() + "/wolf3d", folder.read(wolf() + "/wolf3d") + "exit " + std::to_string(status) + "\n");
  }

  // The raw text, quotes and line end included: graphics ID first, then levels ID, as in
  // "A02","B02" with a carriage return and line feed.
  std::string active() const { return folder.read(wolf() + "/ACTIVE.WL6"); }

  TempFolder folder;
};

// The "  ren OLD NEW" lines of a dry run, as "OLD NEW".
std::vector<std::string> DryRunRenames(const std::string& out) {
  std::vector<std::string> renames;
  std::istringstream lines(out);
  // The mark "  ren " is six characters long, so "  ren vswap.wl6 vswap.org" becomes "vswap.wl6
  // vswap.org". The order of the lines is kept, since the caller compares it with the order of the
  // real renames.
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("  ren ", 0) == 0) renames.push_back(line.substr(6));
  return renames;
}

// The renames strace saw within `folder`, as "OLD NEW" of their names.
std::vector<std::string> TracedRenames(const std::string& trace, const std::string& folder) {
  std::vector<std::string> renames;
  std::istringstream lines(trace);
  // strace prints a path in quotes. The opening quote ties the match to the start of a path, and
  // the closing slash keeps out a sibling folder whose name merely begins the same.
  const std::string prefix = "\"" + folder + "/";
  for (std::string line; std::getline(lines, line);) {
    // A failed call ends in " = -1" and an error name, so asking for " = 0" keeps the renames that
    // took effect.
    if (line.find("rename") == std::string::npos || line.find(" = 0") == std::string::npos) continue;
    const std::size_t first = line.find(prefix);
    if (first == std::string::npos) continue;
    // The search goes on behind the first match, so it finds the new path. A line with one path in
    // the folder, a file moved in or out, is no swap and is passed over.
    const std::size_t second = line.find(prefix, first + prefix.size());
    if (second == std::string::npos) continue;
    // Takes the name between the prefix and the closing quote. With folder /t/W the prefix is 6
    // characters; in rename("/t/W/vswap.wl6", ...) it is found at 7, the name starts at 13 and the
    // quote is at 22, which gives the 9 characters vswap.wl6.
    auto nameAt = [&](std::size_t at) {
      const std::size_t start = at + prefix.size();
      return line.substr(start, line.find('"', start) - start);
    };
    const std::string from = nameAt(first);
    // ACTIVE. is replaced through a temporary file, which is no swap.
    if (from.rfind(".", 0) == 0) continue;
    renames.push_back(from + " " + nameAt(second));
  }
  return renames;
}

TEST_F(PlayE2e, TheDryRunListsTheRenamesThePlayThenMakesForEveryKindOfPair) {
  if (!CanInjectFaults()) GTEST_SKIP() << "strace cannot trace a child here";
  // 000 stands for the game's own files. The pairs cover no patch, graphics alone, levels alone
  // and both. They run one after another in the same folder, so each play must have put its files
  // back for the next round to hold.
  const std::vector<std::vector<std::string>> pairs = {{"000", "000"}, {"A01", "000"}, {"000", "B02"},
                                                       {"A01", "B01"}, {"A02", "B02"}, {"A02", "000"}};
  for (const auto& pair : pairs) {
    SCOPED_TRACE(pair[0] + " " + pair[1]);
    const std::vector<std::string> ids = {"WL6", "--graphics", pair[0], "--levels", pair[1]};
    // Read anew in each round, because the real play of the round before has made its own pair
    // active.
    const std::string activeBefore = active();
    const Snapshot before = TakeSnapshot(folder.at(wolf()));
    std::vector<std::string> dry = ids;
    dry.push_back("--dry-run");
    const CapturedRun preview = play(dry);
    ASSERT_EQ(preview.status, 0) << preview.err;
    EXPECT_EQ(TakeSnapshot(folder.at(wolf())), before) << "a dry run renames nothing";
    EXPECT_EQ(active(), activeBefore) << "a dry run makes nothing active";
    EXPECT_NE(preview.out.find("The game: WOLF3D"), std::string::npos) << preview.out;

    // Tarn is started here without play(), since strace has to stand before it in the command. -f
    // follows child processes, so a rename counts whichever process makes it, and the three system
    // calls are the ways a library may ask for one. The trace lies outside the game folder and
    // stays out of its snapshots.
    std::vector<std::string> argv =
        UnderStrace({"-f", "-qq", "-e", "trace=rename,renameat,renameat2", "-o", folder.at("trace.txt")},
                    {BuiltProgram("tarn"), "play"});
    argv.insert(argv.end(), ids.begin(), ids.end());
    argv.insert(argv.end(), {"--program", program()});
    const CapturedRun played = RunCaptured(argv, folder.path(), kNoWait);
    ASSERT_EQ(played.status, 0) << played.err;
    const std::vector<std::string> renames = DryRunRenames(preview.out);
    // Lists are compared, not sets: the dry run must foretell each rename of the swap and of the
    // put-back, in the order they happen.
    EXPECT_EQ(renames, TracedRenames(folder.read("trace.txt"), folder.at(wolf()))) << preview.out;
    // Two empty lists would also be equal, so this makes sure that 000 with 000 is the one pair
    // without renames.
    EXPECT_EQ(renames.empty(), pair[0] == "000" && pair[1] == "000");
  }
}

// A game folder whose name holds blanks, as a store's often does: the
// launch's cd takes the whole name, and so does the dry run's walk.
TEST_F(PlayE2e, TheDryRunOfAGameInAFolderWithBlanksListsTheRenamesThePlayMakes) {
  if (!CanInjectFaults()) GTEST_SKIP() << "strace cannot trace a child here";
  const std::string blanks = "demo/GAMES/WOLF 3D";
  std::filesystem::rename(folder.at(wolf()), folder.at(blanks));
  std::string menu = folder.read("demo/TARNDECK/TARNDECK.CFG");
  const std::size_t at = menu.find("\\GAMES\\WOLF3D ");
  // Replacing at npos would throw std::out_of_range; this stops first and shows the menu text.
  ASSERT_NE(at, std::string::npos) << menu;
  menu.replace(at, 15, "\\GAMES\\WOLF 3D");  // the path's column keeps its width
  folder.write("demo/TARNDECK/TARNDECK.CFG", menu);

  const std::vector<std::string> ids = {"WL6", "--graphics", "A01", "--levels", "B01"};
  std::vector<std::string> dry = ids;
  dry.push_back("--dry-run");
  const CapturedRun preview = play(dry);
  ASSERT_EQ(preview.status, 0) << preview.err;
  // The heading must hold the whole folder name; a walk that cut the path at the blank would show
  // "WOLF" here.
  EXPECT_NE(preview.out.find("In " + folder.at(blanks) + ":\n"), std::string::npos) << preview.out;
  std::vector<std::string> argv =
      UnderStrace({"-f", "-qq", "-e", "trace=rename,renameat,renameat2", "-o", folder.at("trace.txt")},
                  {BuiltProgram("tarn"), "play"});
  argv.insert(argv.end(), ids.begin(), ids.end());
  argv.insert(argv.end(), {"--program", program()});
  const CapturedRun played = RunCaptured(argv, folder.path(), kNoWait);
  ASSERT_EQ(played.status, 0) << played.err;
  const std::vector<std::string> renames = DryRunRenames(preview.out);
  // Both patches are swapped in, so there must be renames; without this check a dry run and a
  // trace that both found nothing would pass.
  EXPECT_FALSE(renames.empty()) << preview.out;
  EXPECT_EQ(renames, TracedRenames(folder.read("trace.txt"), folder.at(blanks))) << preview.out;
}

TEST_F(PlayE2e, TheDryRunNamesWhatThePutBackTakesAlongAndAnEarlierSwapLeftInPlace) {
  const CapturedRun levels = play({"WL6", "--graphics", "000", "--levels", "B01", "--dry-run"});
  ASSERT_EQ(levels.status, 0) << levels.err;
  EXPECT_NE(levels.out.find("  and any file the game makes that matches ?A???A*.WL6 (such as a new saved game) "
                            "goes to ?A???A*.B01\n"),
            std::string::npos)
      << levels.out;
  // The way back from .ORG is a rename by wildcard too, but a file the game makes does not carry
  // that extension, so nothing may be announced for it.
  EXPECT_EQ(levels.out.find("matches ?A???A*.ORG"), std::string::npos) << levels.out;
  // A game file set aside by hand, as a swap cut off without a journal leaves it.
  folder.write(wolf() + "/VSWAP.ORG", "left over\n");
  const CapturedRun stuck = play({"WL6", "--dry-run"});
  // A dry run reports the obstacle and still ends with 0, with no renames listed. The real play in
  // such a folder is refused with 1, as AFolderTheJournalCannotPutBackRefusesThePlay shows.
  EXPECT_EQ(stuck.status, 0) << stuck.err;
  EXPECT_NE(stuck.out.find("the folder still holds VSWAP.ORG from an earlier play: the launch would put that back "
                           "and not start the game"),
            std::string::npos)
      << stuck.out;
  EXPECT_TRUE(DryRunRenames(stuck.out).empty()) << stuck.out;
}

TEST_F(PlayE2e, PlaysTheGivenPatchesWithStandardInputClosedAndMakesThemActive) {
  const Snapshot before = TakeSnapshot(folder.at(wolf()));
  // The ID is given in lower case on purpose: tarn must take it as WL6.
  const CapturedRun run = play({"wl6", "--graphics", "A02", "--levels", "B02"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The game saw the patch files under its own names, with the levels' command.
  EXPECT_NE(run.out.find("Arguments: -episode 2"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("vswap.wl6      Graphics patch A02"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("gamemaps.wl6   Levels patch B02"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find(kMainTitle), std::string::npos) << "no menu is drawn";
  EXPECT_EQ(active(), "\"A02\",\"B02\"\r\n");
  // Everything is back in place but the new ACTIVE.
  Snapshot after = TakeSnapshot(folder.at(wolf()));
  Snapshot expected = before;
  // The new ACTIVE is copied into the expected state, so the comparison covers every other file of
  // the folder; its text was checked above.
  expected["ACTIVE.WL6"] = after["ACTIVE.WL6"];
  EXPECT_EQ(after, expected);
  // MENUFLAG.WL6 is what a play killed midway leaves behind. After a play that ended by itself the
  // flag is called MENUFLAG.TRN and the rename journal is gone.
  EXPECT_TRUE(folder.exists("demo/TARNDECK/MENUFLAG.TRN"));
  EXPECT_FALSE(folder.exists("demo/TARNDECK/MENUFLAG.WL6"));
  EXPECT_FALSE(folder.exists("demo/TARNDECK/TARNDECK.JNL"));
}

TEST_F(PlayE2e, WithoutPatchesPlaysThoseOfActiveAndLeavesItAsItWas) {
  const std::string was = active();
  const CapturedRun run = play({"WL6"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("vswap.wl6      Graphics patch A01"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("gamemaps.wl6   Levels patch B01"), std::string::npos) << run.out;
  // The demo's ACTIVE names A01 and B01, the patches seen in the output. Equal text is what is
  // checked, not whether the file was written again.
  EXPECT_EQ(active(), was);
}

TEST_F(PlayE2e, TheGamesExitStatusIsTarnsAndItsFilesGoBack) {
  gameEndsWith(7);
  const Snapshot before = TakeSnapshot(folder.at(wolf()));
  const CapturedRun run = play({"WL6", "--levels", "B02"});
  // A status other than 0 must reach the caller and must not keep the files from being put back,
  // which the snapshots below check.
  EXPECT_EQ(run.status, 7) << run.err;
  Snapshot after = TakeSnapshot(folder.at(wolf()));
  Snapshot expected = before;
  expected["ACTIVE.WL6"] = after["ACTIVE.WL6"];
  EXPECT_EQ(after, expected);
}

TEST_F(PlayE2e, EachRefusalIsOneLineAndTouchesNothing) {
  // The first two cases concern the game: an unknown ID, then a known one this installation lacks.
  // Z99 and B09 are well formed but not in the lists, while A?1 and ORG are refused for their
  // form, with a different line.
  const struct {
    std::vector<std::string> arguments;
    std::string line;
  } cases[] = {
      {{"XYZ"}, "tarn: XYZ is no game ID; the games are WL6, WL1, WL0, SOD, SDM, BS6 and VSI\n"},
      {{"BS6"},
       "tarn: TARNDECK.CFG in " + program() +
           " has no line for the game BS6; tarn add-game FOLDER adds the game in FOLDER\n"},
      {{"WL6", "--graphics", "Z99"}, "tarn: no graphics patch Z99 for WL6 in GRAPHICS.WL6 of " + program() + "\n"},
      {{"WL6", "--levels", "B09"}, "tarn: no levels patch B09 for WL6 in LEVELS.WL6 of " + program() + "\n"},
      {{"WL6", "--graphics", "A?1"},
       "tarn: A?1 is no graphics patch ID that can be played (a wildcard, blank, dot, ORG or a game's or program's "
       "extension); `tarn check` lists the IDs to change\n"},
      {{"WL6", "--levels", "ORG"},
       "tarn: ORG is no levels patch ID that can be played (a wildcard, blank, dot, ORG or a game's or program's "
       "extension); `tarn check` lists the IDs to change\n"},
  };
  for (const auto& refused : cases) {
    // A case with the game ID alone has no third argument, hence the size check before the patch
    // ID is read.
    SCOPED_TRACE(refused.arguments.front() + " " + (refused.arguments.size() > 2 ? refused.arguments[2] : ""));
    // The whole demo is compared, not just the game folder, so a flag, journal or list changed in
    // the program folder would show as well.
    const Snapshot before = TakeSnapshot(folder.at("demo"));
    const CapturedRun run = play(refused.arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, refused.line);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(TakeSnapshot(folder.at("demo")), before);
  }
}

// An ACTIVE file naming patches its lists lack (a folder copied from
// another installation): the menu's notice names none, tarn's line names
// each and what to do; nothing is renamed.
TEST_F(PlayE2e, AnActivePatchTheListsLackIsNamedInTheRefusal) {
  folder.write(wolf() + "/ACTIVE.WL6", "\"Q01\",\"Q02\"\r\n");
  const Snapshot before = TakeSnapshot(folder.at(wolf()));
  const CapturedRun run = play({"WL6"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "tarn: Sorry, some patch file needs to be activated or else you will get a system hang.  TarnDeck will "
            "not allow you to play the game. (ACTIVE.WL6 names graphics Q01, which GRAPHICS.WL6 lacks, and levels "
            "Q02, which LEVELS.WL6 lacks; choose patches in the game's menu, or give --graphics and --levels)\n");
  EXPECT_EQ(TakeSnapshot(folder.at(wolf())), before);
}

TEST_F(PlayE2e, AnIdTheGameMenuRefusesInTheListIsRefusedBeforeAnyRename) {
  // A hand-edited list with a wildcard entry, made active: the menu would
  // refuse to play it, and so does tarn play.
  std::string levels = folder.read("demo/TARNDECK/LEVELS.WL6");
  // Three characters replace three, so the columns of the list stay where they were.
  levels.replace(levels.find("B02"), 3, "B*2");
  folder.write("demo/TARNDECK/LEVELS.WL6", levels);
  // The play below names no patches, so the entry is reached through ACTIVE. Given as an option,
  // an ID with a wildcard is refused earlier and with another message.
  folder.write(wolf() + "/ACTIVE.WL6", "\"A01\",\"B*2\"");
  const Snapshot before = TakeSnapshot(folder.at(wolf()));
  const CapturedRun run = play({"WL6"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("tarn: TarnDeck will not play the levels entry \"Episode two remix\" (ID B*2):"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(TakeSnapshot(folder.at(wolf())), before);
}

TEST_F(PlayE2e, InAPseudoTerminalThePlayIsTheGameAloneAndEndsWithIt) {
  gameEndsWith(3);
  PtyOptions options;
  options.argv = {BuiltProgram("tarn"), "play", "WL6", "--graphics", "000", "--program", program()};
  options.workingDirectory = folder.path();
  // With TARNDECK_DEMO_NOWAIT unset the game waits for Enter, which keeps its screen up while the
  // test reads it.
  options.unset = {"TARNDECK_DEMO_NOWAIT", "TARNDECK_DRIVES", "TARNDECK_HOME", "TARNDECK_PROGRAM"};
  PtyTerminal term(options);
  ASSERT_TRUE(term.waitForText("Press Enter to quit the game.")) << term.dump();
  EXPECT_TRUE(term.screenHolds("vswap.wl6      Wolfenstein 3-D original VSWAP")) << term.dump();
  term.sendKeys(pty_key::kEnter);
  EXPECT_EQ(term.waitForExit(), std::optional<int>(3)) << term.dump();
  EXPECT_FALSE(term.screenHolds(kMainTitle)) << term.dump();
  // Only the graphics were given; the levels half, B01, comes from the ACTIVE that was there
  // before.
  EXPECT_EQ(active(), "\"000\",\"B01\"\r\n");
}

TEST_F(PlayE2e, InAPseudoTerminalARefusalIsItsOneLineAndNoMenu) {
  const Snapshot before = TakeSnapshot(folder.at("demo"));
  PtyOptions options;
  options.argv = {BuiltProgram("tarn"), "play", "WL6", "--levels", "B07", "--program", program()};
  options.workingDirectory = folder.path();
  options.unset = {"TARNDECK_DEMO_NOWAIT", "TARNDECK_DRIVES", "TARNDECK_HOME", "TARNDECK_PROGRAM"};
  PtyTerminal term(options);
  EXPECT_EQ(term.waitForExit(), std::optional<int>(1)) << term.dump();
  // Just the start of the line is looked for, because the full message ends in a long path and may
  // run on into the next row.
  EXPECT_TRUE(term.screenHolds("tarn: no levels patch B07 for WL6")) << term.dump();
  EXPECT_FALSE(term.screenHolds(kMainTitle)) << term.dump();
  EXPECT_EQ(TakeSnapshot(folder.at("demo")), before);
}

TEST_F(PlayE2e, APlayKilledDuringTheGameIsPutBackByTheNextPlay) {
  const Snapshot pristine = TakeSnapshot(folder.at(wolf()));
  {
    PtyOptions options;
    options.argv = {BuiltProgram("tarn"), "play", "WL6",       "--graphics", "A02",
                    "--levels",           "B01",  "--program", program()};
    options.workingDirectory = folder.path();
    options.unset = {"TARNDECK_DEMO_NOWAIT", "TARNDECK_DRIVES", "TARNDECK_HOME", "TARNDECK_PROGRAM"};
    PtyTerminal term(options);
    ASSERT_TRUE(term.waitForText("Press Enter to quit the game.")) << term.dump();
    // SIGKILL cannot be caught, so tarn has no chance to put the files back. Waiting for the
    // game's prompt first makes sure the swap is done by then.
    term.signal(SIGKILL);
    // Death by a signal is given as 128 plus its number, here 128 + 9 = 137.
    EXPECT_EQ(term.waitForExit(), std::optional<int>(128 + SIGKILL));
    // A game left alive would go on holding the folder, and the next play would be refused instead
    // of putting the files back.
    term.signal(SIGKILL, true);  // the game too
  }
  const Snapshot swapped = TakeSnapshot(folder.at(wolf()));
  // The game's own vswap is still set aside as vswap.org. Without this state the second play would
  // have nothing to repair and the test would prove nothing.
  ASSERT_TRUE(swapped.count("vswap.org")) << "the kill left the swap in place";
  ASSERT_TRUE(folder.exists("demo/TARNDECK/MENUFLAG.WL6"));

  // No patches are given: the killed play had already made A02 and B01 active, and this one takes
  // them from there.
  const CapturedRun run = play({"WL6"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The kept patches are played, from the game's own files put back first.
  EXPECT_NE(run.out.find("vswap.wl6      Graphics patch A02"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("gamemaps.wl6   Levels patch B01"), std::string::npos) << run.out;
  Snapshot after = TakeSnapshot(folder.at(wolf()));
  // The snapshot from before the first play is the measure, so both the killed play and this one
  // must have been undone in full.
  Snapshot expected = pristine;
  expected["ACTIVE.WL6"] = after["ACTIVE.WL6"];
  EXPECT_EQ(after, expected);
  EXPECT_TRUE(folder.exists("demo/TARNDECK/MENUFLAG.TRN"));
  EXPECT_FALSE(folder.exists("demo/TARNDECK/TARNDECK.JNL"));
}

// A file in the way of a put-back (the patch's name taken by another file)
// keeps the journal and the recovery from putting the game's files back:
// the play is refused before anything is made active, and says why; it
// does not answer 0 as if the game had run.
TEST_F(PlayE2e, AFolderTheJournalCannotPutBackRefusesThePlay) {
  {
    PtyOptions options;
    options.argv = {BuiltProgram("tarn"), "play", "WL6", "--graphics", "A02", "--program", program()};
    options.workingDirectory = folder.path();
    options.unset = {"TARNDECK_DEMO_NOWAIT", "TARNDECK_DRIVES", "TARNDECK_HOME", "TARNDECK_PROGRAM"};
    PtyTerminal term(options);
    ASSERT_TRUE(term.waitForText("Press Enter to quit the game.")) << term.dump();
    term.signal(SIGKILL);
    EXPECT_EQ(term.waitForExit(), std::optional<int>(128 + SIGKILL));
    term.signal(SIGKILL, true);
  }
  // While A02 is swapped in, vswap.a02 bears the name vswap.wl6, so its old name is free. Putting
  // a file there blocks the way back, and with it the return of vswap.org to vswap.wl6.
  ASSERT_FALSE(folder.exists(wolf() + "/vswap.a02"));
  folder.write(wolf() + "/vswap.a02", "another file\n");
  // ACTIVE already names A02 from the killed play. The next play asks for A01, so a refusal that
  // came too late would show as a changed file.
  const std::string activeBefore = active();
  const CapturedRun run = play({"WL6", "--graphics", "A01"});
  EXPECT_EQ(run.status, 1);
  // The journal leaves what it cannot put back as it is and says so.
  EXPECT_NE(run.err.find("tarn: left vswap.wl6 in " + folder.at(wolf()) + " as it is: vswap.a02 exists\n"),
            std::string::npos)
      << run.err;
  EXPECT_NE(
      run.err.find("tarn: WL6 is not started: the folder still holds VSWAP.ORG from an earlier play: the "
                   "launch would put that back and not start the game; `tarn check` shows what is out of place\n"),
      std::string::npos)
      << run.err;
  EXPECT_EQ(run.out.find("stand-in"), std::string::npos) << "the game did not start: " << run.out;
  EXPECT_EQ(active(), activeBefore);
  // The game's own file must survive the refusal under its set-aside name, since it is what a
  // later put-back needs.
  EXPECT_TRUE(folder.exists(wolf() + "/vswap.org"));
  EXPECT_TRUE(folder.exists("demo/TARNDECK/MENUFLAG.TRN"));
}

TEST_F(PlayE2e, AnotherTarnRunningRefusesThePlay) {
  PtyOptions options;
  options.argv = {BuiltProgram("tarn"), program()};
  options.workingDirectory = folder.path();
  options.unset = {"TARNDECK_DEMO_NOWAIT", "TARNDECK_DRIVES", "TARNDECK_HOME", "TARNDECK_PROGRAM"};
  PtyTerminal menus(options);
  // The menu has to be up before the play starts, or the two would race for the folder. The
  // terminal object stays in scope, so the menu runs on during the play.
  ASSERT_TRUE(menus.waitForText(kMainTitle)) << menus.dump();
  const Snapshot before = TakeSnapshot(folder.at(wolf()));
  // B02 differs from the active B01, so a play that went ahead would change ACTIVE and show in the
  // snapshot.
  const CapturedRun run = play({"WL6", "--levels", "B02"});
  EXPECT_EQ(run.status, 1);
  // It names the tarn that holds the folder, by its pid and its command.
  EXPECT_EQ(run.err, "tarn: another tarn (pid " + std::to_string(menus.pid()) + ", `tarn " + program() +
                         "`) is running in " + program() + "\n");
  EXPECT_EQ(TakeSnapshot(folder.at(wolf())), before);
  menus.sendKeys(pty_key::kEsc);
}

}  // namespace
}  // namespace td::test
