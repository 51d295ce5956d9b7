// A real DOS program played through tarn in a pseudo-terminal: a .COM
// assembled by hand (support/tail_com.h) is the game of the installation
// support/dos_game_shelf.h writes, DOSBox runs it headless, and what the
// program wrote shows its command tail (the game's command and the levels
// patch's extension) and the data file it found in place. Also what a
// launch whose DOS runner could not run the game looks like.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "e2e/folder_snapshot.h"
#include "e2e/pty_keys.h"
#include "e2e/pty_terminal.h"
#include "install/engine_record.h"
#include "support/dos_game_shelf.h"
#include "support/temp_folder.h"

namespace td::test {
namespace {

namespace fs = std::filesystem;

const std::string kMainTitle = DosGameShelf::kMainTitle;
const std::string kGameTitle = DosGameShelf::kGameTitle;
const std::string kPrompt = "Press any key to return to TarnDeck . . .";
constexpr int kLightGrey = 7;  // the highlight is black on light grey
constexpr int kDosBoxWaitMs = 30000;

bool OnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');)
    if (!folder.empty() && access((folder + "/" + name).c_str(), X_OK) == 0) return true;
  return false;
}

bool Lit(const PtyTerminal& term, int row) { return term.cell(row, 4).background == kLightGrey; }

::testing::AssertionResult GameMenu(PtyTerminal& term, const std::string& litEntry,
                                    int timeoutMs = PtyTerminal::kDefaultWaitMs) {
  return MenuLitOn(term, kGameTitle, {"Graphics", "Levels", "Play the game"}, litEntry, timeoutMs);
}

class DosBoxE2e : public ::testing::Test {
 protected:
  std::string gameFolder() const { return shelf.gameFolder(); }

  // The menus of the shelf, or the tarn command `arguments` name.
  std::unique_ptr<PtyTerminal> startTarn(const std::vector<std::pair<std::string, std::string>>& settings,
                                         const std::vector<std::string>& arguments = {}) const {
    PtyOptions options;
    options.argv = {BuiltProgram("tarn")};
    if (arguments.empty()) options.argv.push_back(shelf.programFolder());
    options.argv.insert(options.argv.end(), arguments.begin(), arguments.end());
    options.workingDirectory = folder.path();
    options.unset = {"NO_COLOR",       "TARNDECK_DRIVES",     "TARNDECK_HOME",       "TARNDECK_PROGRAM",
                     "TARNDECK_SHELL", "TARNDECK_DOS_RUNNER", "TARNDECK_PARENT_PID", "DISPLAY",
                     "WAYLAND_DISPLAY"};
    // Headless, and DOSBox's own configuration and log in the test's folder;
    // a setting of the case replaces one of these.
    std::map<std::string, std::string> environment = {{"SDL_VIDEODRIVER", "dummy"},
                                                      {"SDL_AUDIODRIVER", "dummy"},
                                                      {"HOME", folder.at("home")},
                                                      {"XDG_STATE_HOME", folder.at("state")},
                                                      {"XDG_DATA_HOME", folder.at("data")},
                                                      {"XDG_CONFIG_HOME", folder.at("home/.config")},
                                                      {"XDG_CACHE_HOME", folder.at("home/.cache")}};
    for (const auto& [name, value] : settings) environment[name] = value;
    options.environment.assign(environment.begin(), environment.end());
    return std::make_unique<PtyTerminal>(options);
  }

  // From the main menu to "Play the game", and Enter.
  ::testing::AssertionResult play(PtyTerminal& term) const {
    auto mainMenu = [&] { return term.rowText(5).find(kGameTitle) != std::string::npos && Lit(term, 5); };
    if (auto shown = term.waitFor(mainMenu, "the main menu"); !shown) return shown;
    term.sendKeys(pty_key::kEnter);
    if (auto shown = GameMenu(term, "Graphics"); !shown) return shown;
    if (auto moved = MoveToEntry(term, "Play the game"); !moved) return moved;
    term.sendKeys(pty_key::kEnter);
    return ::testing::AssertionSuccess();
  }

  ::testing::AssertionResult leave(PtyTerminal& term) const {
    term.sendKeys(pty_key::kEsc);
    auto mainMenu = [&] { return term.rowText(1).find(kMainTitle) != std::string::npos; };
    if (auto shown = term.waitFor(mainMenu, "the main menu"); !shown) return shown;
    term.sendKeys(pty_key::kEsc);
    if (term.waitForExit() != std::optional<int>(0)) return ::testing::AssertionFailure() << term.dump();
    return ::testing::AssertionSuccess();
  }

  TempFolder folder;
  DosGameShelf shelf{folder};
};

TEST_F(DosBoxE2e, ADosGameGetsItsCommandTailAndThePatchAndComesBackByItself) {
  if (!OnPath("dosbox")) GTEST_SKIP() << "dosbox is not installed; the DOS program cannot be played";
  const Snapshot before = TakeSnapshot(gameFolder());
  auto term = startTarn({});
  ASSERT_TRUE(play(*term));

  // DOSBox ends with the program: the game menu comes back without a key.
  ASSERT_TRUE(term->waitFor([&] { return !term->screenHolds("Play the game"); }, "the launch"));
  ASSERT_TRUE(GameMenu(*term, "Play the game", kDosBoxWaitMs));
  Snapshot after = TakeSnapshot(gameFolder());
  ASSERT_EQ(after.count(DosGameShelf::kWritten), 1u) << "the program did not run\n"
                                                     << folder.read("state/tarndeck/dosbox.log");
  EXPECT_EQ(after[DosGameShelf::kWritten], std::string(DosGameShelf::kTail) + DosGameShelf::kPatchMaphead);
  after.erase(DosGameShelf::kWritten);
  EXPECT_EQ(after, before);
  EXPECT_FALSE(term->screenHolds(kPrompt));
  // DOSBox's banner went to its log, not to the terminal.
  EXPECT_NE(folder.read("state/tarndeck/dosbox.log").find("DOSBox version"), std::string::npos);
  EXPECT_EQ(term->rawOutput().find("DOSBox version"), std::string::npos);
  EXPECT_TRUE(leave(*term));
}

// A program name of eight characters is a whole DOS name: DOSBox runs it
// as it runs a shorter one.
TEST_F(DosBoxE2e, AProgramWithAnEightCharacterNameRunsInDosBox) {
  if (!OnPath("dosbox")) GTEST_SKIP() << "dosbox is not installed; the DOS program cannot be played";
  shelf.game("TAILGAME.COM", TailComProgram());
  const std::string command = std::string("TAILGAME") + (DosGameShelf::kCommand + 4);
  folder.write("TD/TARNDECK.CFG", ConfigLine(install::kTitleLineId, kMainTitle, "", "") +
                                      ConfigLine("WL6", kGameTitle, command, DosGameShelf::DosSpelling(gameFolder())));
  auto term = startTarn({});
  ASSERT_TRUE(play(*term));
  ASSERT_TRUE(term->waitFor([&] { return !term->screenHolds("Play the game"); }, "the launch"));
  ASSERT_TRUE(GameMenu(*term, "Play the game", kDosBoxWaitMs)) << folder.read("state/tarndeck/dosbox.log");
  EXPECT_FALSE(term->screenHolds("DOS name")) << term->dump();
  ASSERT_TRUE(folder.exists(std::string(DosGameShelf::kGameFolder) + "/" + DosGameShelf::kWritten))
      << "the program did not run\n"
      << folder.read("state/tarndeck/dosbox.log");
  EXPECT_EQ(folder.read(std::string(DosGameShelf::kGameFolder) + "/" + DosGameShelf::kWritten),
            std::string(DosGameShelf::kTail) + DosGameShelf::kPatchMaphead);
  EXPECT_TRUE(leave(*term));
}

// The game's own settings beside its program, read by the real DOSBox
// through the real tarn: its [autoexec] writes the cycles DOSBox took into
// a folder of the test's, and nothing of DOSBox's reaches the terminal.
TEST_F(DosBoxE2e, DosBoxReadsTheSettingsBesideTheGamesProgram) {
  if (!OnPath("dosbox")) GTEST_SKIP() << "dosbox is not installed; the DOS program cannot be played";
  folder.makeFolder("out");
  shelf.game("tail.conf", "[cpu]\ncycles=fixed 1234\n[autoexec]\nmount d \"" + folder.at("out") +
                              "\"\nconfig -get cpu cycles > d:\\CYCLES.TXT\n");
  auto term = startTarn({});
  ASSERT_TRUE(play(*term));
  ASSERT_TRUE(term->waitFor([&] { return folder.exists("out/CYCLES.TXT"); }, "DOSBox's autoexec", kDosBoxWaitMs))
      << folder.read("state/tarndeck/dosbox.log");
  ASSERT_TRUE(GameMenu(*term, "Play the game", kDosBoxWaitMs));
  EXPECT_EQ(folder.read("out/CYCLES.TXT"), "fixed 1234");
  EXPECT_EQ(folder.read(std::string(DosGameShelf::kGameFolder) + "/" + DosGameShelf::kWritten),
            std::string(DosGameShelf::kTail) + DosGameShelf::kPatchMaphead);
  EXPECT_NE(folder.read("state/tarndeck/dosbox.log").find("DOSBox version"), std::string::npos);
  for (const char* dosBoxSays : {"DOSBox version", "CONFIG:", "ALSA", "MIDI:"})
    EXPECT_EQ(term->rawOutput().find(dosBoxSays), std::string::npos) << dosBoxSays;
  EXPECT_TRUE(leave(*term));
}

// Stand-ins for each kind of DOSBox, found on PATH by the real tarn: each
// answers --version as the real one does, records what it was started
// with, and writes a banner and a sound warning as DOSBox does. The game's
// own settings (the DOSBox line of its engines file) come over the user's
// as that kind layers them, the overlay over the game folder is the save
// folder of the game and its levels patch where the kind has one, and
// nothing the stand-in wrote reaches the terminal: it is all in the log.
TEST_F(DosBoxE2e, EachKindOfDosBoxGetsTheGamesSettingsAndTheOverlayAndKeepsOffTheScreen) {
  struct Case {
    const char* what;
    std::string program;
    std::string versionText;
    std::string userConf;            // below HOME; empty: none
    std::vector<std::string> confs;  // {USER} and {GAME} for the two files
    bool overlaid;
  };
  const Case cases[] = {
      {"DOSBox Staging", "dosbox-staging", "DOSBox Staging, version 0.81.0", "", {"-conf", "{GAME}"}, true},
      {"DOSBox-X",
       "dosbox-x",
       "DOSBox-X version 2023.10.06 SDL2, copyright 2011-2023 The DOSBox-X Team.",
       ".config/dosbox-x/dosbox-x-2023.10.06.conf",
       {"-conf", "{USER}", "-conf", "{GAME}"},
       true},
      {"DOSBox 0.74",
       "dosbox",
       "DOSBox version 0.74-3, copyright 2002-2019 DOSBox Team.",
       ".dosbox/dosbox-0.74-3.conf",
       {"-conf", "{USER}", "-conf", "{GAME}"},
       false},
  };
  const std::string conf = folder.at("settings/tail writer.conf");
  folder.write("settings/tail writer.conf", "[cpu]\ncycles=fixed 1234\n");
  folder.write("TD/ENGINES.WL6", install::EnginesText({{install::EngineKind::kDosBox, DosGameShelf::kCommand, conf}}));
  const std::string saves = folder.at("data/tarndeck/saves/WL6/B01");
  const std::string record = folder.at("argv.txt");
  // DOSBox reads its -c lines as batch lines: the tail's percent sign doubled.
  const std::string programLine = "TAIL.COM -x \"Blake  Stone\" 50%% -tedlevel 30 hard";
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    std::filesystem::remove_all(folder.at("bin"));
    std::filesystem::remove_all(folder.at("home"));
    std::filesystem::remove_all(folder.at("data"));
    std::filesystem::remove(record);
    folder.write("bin/" + test.program, "#!/bin/sh\nif [ \"$1\" = --version ]; then printf '%s\\n' '" +
                                            test.versionText + "'; exit 0; fi\nprintf '%s\\n' \"$0\" \"$@\" > '" +
                                            record +
                                            "'\nprintf 'Banner of the stand-in\\n'\n"
                                            "printf 'ALSA lib: a warning of the stand-in\\n' >&2\n");
    std::filesystem::permissions(folder.at("bin/" + test.program), std::filesystem::perms::owner_all);
    folder.makeFolder("home");
    if (!test.userConf.empty()) folder.write("home/" + test.userConf, "[dos]\nems=false\n");
    auto term = startTarn({{"PATH", folder.at("bin")}});
    ASSERT_TRUE(play(*term));
    ASSERT_TRUE(term->waitFor([&] { return folder.exists("argv.txt"); }, "the stand-in's start"));
    ASSERT_TRUE(GameMenu(*term, "Play the game", kDosBoxWaitMs)) << term->dump();

    std::vector<std::string> expected{folder.at("bin/" + test.program)};
    for (std::string argument : test.confs)
      expected.push_back(argument == "{USER}"   ? folder.at("home/" + test.userConf)
                         : argument == "{GAME}" ? conf
                                                : argument);
    for (const std::string& argument : {std::string("mount -u c"), "mount c \"" + gameFolder() + "\""})
      expected.insert(expected.end(), {"-c", argument});
    if (test.overlaid) expected.insert(expected.end(), {"-c", "mount c \"" + saves + "\" -t overlay"});
    for (const std::string& argument : {std::string("c:"), programLine, std::string("exit")})
      expected.insert(expected.end(), {"-c", argument});
    std::vector<std::string> recorded;
    std::istringstream lines(folder.read("argv.txt"));
    for (std::string line; std::getline(lines, line);) recorded.push_back(line);
    EXPECT_EQ(recorded, expected);
    EXPECT_EQ(std::filesystem::is_directory(saves), test.overlaid);
    const std::string log = folder.read("state/tarndeck/dosbox.log");
    for (const std::string said : {"Banner of the stand-in", "a warning of the stand-in"}) {
      EXPECT_NE(log.find(said), std::string::npos) << log;
      EXPECT_EQ(term->rawOutput().find(said), std::string::npos) << term->dump();
    }
    EXPECT_TRUE(leave(*term));
  }
}

// What the screen shows above `row`, its rows one after the other: a line
// longer than the screen is wide reads on unbroken.
std::string RowsAbove(const PtyTerminal& term, int row) {
  std::string text;
  for (int above = 1; above < row; ++above) text += term.rowText(above);
  return text;
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The game could not be run: the message stays on the screen, said once
// and naming the program and its folder, below it the prompt, and the
// files are back already; a key returns to the game menu.
TEST_F(DosBoxE2e, AGameThatCouldNotRunLeavesItsMessageUntilAKey) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> settings;
    std::string message;  // after "TAIL.COM in GAME FOLDER"
    bool needsDosBox;
  };
  const std::string log = folder.at("state") + "/tarndeck/dosbox.log";
  const Case cases[] = {
      {"a runner that is not there",
       {{"TARNDECK_DOS_RUNNER", folder.at("no-such-runner")}},
       ": cannot run " + folder.at("no-such-runner") + ": No such file or directory",
       false},
      {"no runner at all",
       {{"PATH", folder.at("no-programs")}},
       " is a DOS program; install dosbox or set TARNDECK_DOS_RUNNER.",
       false},
      {"DOSBox that gives up", {{"SDL_VIDEODRIVER", "no-such-driver"}}, ": DOSBox stopped: Can't init SDL", true},
      {"no display and no video driver named",
       {{"SDL_VIDEODRIVER", ""}},
       ": there is no display for DOSBox's window (DISPLAY and WAYLAND_DISPLAY are not set): play in a graphical "
       "session, or set SDL_VIDEODRIVER (SDL_VIDEODRIVER=caca draws the game in this terminal); DOSBox's messages go "
       "to " +
           log,
       true},
  };
  const Snapshot before = TakeSnapshot(gameFolder());
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    if (test.needsDosBox && !OnPath("dosbox")) {
      std::printf("dosbox is not installed; skipping \"%s\"\n", test.what);
      continue;
    }
    auto term = startTarn(test.settings);
    ASSERT_TRUE(play(*term));

    ASSERT_TRUE(term->waitForText(kPrompt, kDosBoxWaitMs));
    const std::string shown = RowsAbove(*term, term->findRow(kPrompt));
    EXPECT_EQ(Occurrences(shown, "TAIL.COM in " + gameFolder() + test.message), 1u) << term->dump();
    EXPECT_EQ(Occurrences(shown, "TAIL.COM"), 1u) << term->dump();
    EXPECT_EQ(term->rawOutput().find("DOSBox version"), std::string::npos);
    EXPECT_EQ(TakeSnapshot(gameFolder()), before);
    term->sendKeys(pty_key::kSpace);
    ASSERT_TRUE(GameMenu(*term, "Play the game"));
    EXPECT_TRUE(leave(*term));
  }
}

// tarn play says what kept the game from DOSBox once, on the terminal,
// and ends with status 1, the game folder as it was.
TEST_F(DosBoxE2e, APlayThatCouldNotRunTheGameSaysItOnce) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> settings;
    std::string message;  // after "TAIL.COM in GAME FOLDER"
    bool needsDosBox;
  };
  const Case cases[] = {
      {"no DOSBox",
       {{"PATH", folder.at("no-programs")}},
       " is a DOS program; install dosbox or set TARNDECK_DOS_RUNNER.",
       false},
      {"no display", {{"SDL_VIDEODRIVER", ""}}, ": there is no display for DOSBox's window", true},
  };
  const Snapshot before = TakeSnapshot(gameFolder());
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    if (test.needsDosBox && !OnPath("dosbox")) {
      std::printf("dosbox is not installed; skipping \"%s\"\n", test.what);
      continue;
    }
    auto term = startTarn(test.settings, {"play", "WL6", "--program", shelf.programFolder()});
    EXPECT_EQ(term->waitForExit(kDosBoxWaitMs), std::optional<int>(1)) << term->dump();
    const std::string shown = RowsAbove(*term, 26);
    EXPECT_EQ(Occurrences(shown, "TAIL.COM in " + gameFolder() + test.message), 1u) << term->dump();
    EXPECT_EQ(Occurrences(shown, "TAIL.COM"), 1u) << term->dump();
    EXPECT_EQ(TakeSnapshot(gameFolder()), before);
  }
}

// DOSBox told to draw in the terminal (SDL's caca driver): the banner it
// prints before its picture is not left on the screen after tarn play.
TEST_F(DosBoxE2e, APlayDrawnInTheTerminalLeavesNothingOfDosBoxsOnTheScreen) {
  if (!OnPath("dosbox")) GTEST_SKIP() << "dosbox is not installed; the DOS program cannot be played";
  auto term = startTarn({{"SDL_VIDEODRIVER", "caca"}}, {"play", "WL6", "--program", shelf.programFolder()});
  EXPECT_EQ(term->waitForExit(kDosBoxWaitMs), std::optional<int>(0)) << term->dump();
  ASSERT_TRUE(folder.exists(std::string(DosGameShelf::kGameFolder) + "/" + DosGameShelf::kWritten))
      << "the program did not run\n"
      << folder.read("state/tarndeck/dosbox.log") << term->dump();
  // The banner went out on the terminal, where the picture goes too ...
  ASSERT_NE(term->rawOutput().find("DOSBox version"), std::string::npos) << term->dump();
  // ... and is gone from the screen after it, as are its sound warnings.
  for (const char* dosBoxSays : {"DOSBox version", "Copyright", "ALSA", "CONFIG"})
    EXPECT_FALSE(term->screenHolds(dosBoxSays)) << dosBoxSays << "\n" << term->dump();
}

}  // namespace
}  // namespace td::test
