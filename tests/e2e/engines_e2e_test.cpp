// A game with more than one engine, with the real tarn: add-game with
// --engine ecwolf, then --engine dosbox of the same folder, which adds an
// engine and no line; "Play the game" plays the first, E in the game menu
// picks the second, and `tarn play --engine` either; a command longer than
// the command column runs through its wrapper; add-game refuses a command
// or engine it cannot find, or one that does not play the game. The
// engines are stand-ins that note their arguments, their working folder
// and the files they see.
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "e2e/folder_snapshot.h"
#include "e2e/pty_keys.h"
#include "e2e/pty_terminal.h"
#include "support/syscall_faults.h"
#include "support/temp_folder.h"

namespace td::test {
namespace {

namespace fs = std::filesystem;

const std::string kGame = "games/Wolf 3D";
const std::string kTitle = "Wolfenstein 3-D (registered v1.4)";

// Notes who ran, each argument on a line of its own, the working folder
// and the files there, then a line "--".
std::string StandIn(const std::string& who) {
  // HOME is the root's home folder, so the log lands in the root itself, outside the game folder,
  // and noting a play does not disturb the game folder's snapshot. Lines are appended, so two runs
  // without a played() between them would both be in the text.
  return "#!/bin/sh\n"
         "log=\"$HOME/../played.txt\"\n"
         "echo '" +
         who +
         "' >> \"$log\"\n"
         "for a in \"$@\"; do echo \"arg:$a\" >> \"$log\"; done\n"
         "echo \"cwd:$(pwd)\" >> \"$log\"\n"
         "ls >> \"$log\"\n"
         "echo -- >> \"$log\"\n";
}

class EnginesE2e : public ::testing::Test {
 protected:
  EnginesE2e() : root_(fs::canonical(folder_.path()).string()) {
    for (const char* part : {"vswap", "vgahead", "vgagraph", "vgadict", "audiohed", "audiot", "maphead", "gamemaps"})
      folder_.write(kGame + "/" + part + ".wl6", "own\r\n");
    // Two bytes are enough, since the DOS runner is a shell script that notes the program's name
    // and does not execute it.
    folder_.write(kGame + "/WOLF3D.EXE", "MZ");
    program("bin/ecwolf", StandIn("ecwolf"));
    // Kept out of bin, so a search of PATH does not find it; TARNDECK_DOS_RUNNER is what leads to
    // it.
    program("runner", StandIn("dosbox"));
    folder_.makeFolder("home");
    EXPECT_EQ(tarn({"init", "TD"}).status, 0);
  }

  void program(const std::string& relative, const std::string& text) const {
    folder_.write(relative, text);
    chmod(folder_.at(relative).c_str(), 0755);
  }

  std::map<std::string, std::optional<std::string>> environment() const {
    return {{"HOME", root_ + "/home"},
            {"XDG_DATA_HOME", root_ + "/home/data"},
            {"XDG_CONFIG_HOME", root_ + "/home/config"},
            {"XDG_CACHE_HOME", root_ + "/home/cache"},
            {"XDG_STATE_HOME", root_ + "/home/state"},
            {"PATH", root_ + "/bin:/usr/bin:/bin"},
            {"TARNDECK_DOS_RUNNER", root_ + "/runner"},
            {"TARNDECK_DEMO_NOWAIT", "1"},
            {"TARNDECK_ECWOLF", std::nullopt},
            {"TARNDECK_DRIVES", std::nullopt},
            {"TARNDECK_HOME", std::nullopt},
            {"TARNDECK_PROGRAM", std::nullopt}};
  }

  // Runs from root_, which is why arguments such as TD and kGame can be relative.
  CapturedRun tarn(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), BuiltProgram("tarn"));
    return RunCaptured(arguments, root_, environment());
  }
  CapturedRun addGame(std::vector<std::string> options) const {
    options.insert(options.begin(), {"add-game", kGame, "--program", "TD"});
    return tarn(options);
  }

  // Hands the same environment to the pseudo-terminal, which takes variables to set and variables
  // to unset in separate lists: an entry with a value goes to the first, one without to the
  // second.
  std::unique_ptr<PtyTerminal> menus() const {
    PtyOptions options;
    options.argv = {BuiltProgram("tarn"), root_ + "/TD"};
    options.workingDirectory = root_;
    options.unset = {"NO_COLOR", "TARNDECK_SHELL", "TARNDECK_PARENT_PID"};
    for (const auto& [name, value] : environment())
      if (value)
        options.environment.emplace_back(name, *value);
      else
        options.unset.push_back(name);
    return std::make_unique<PtyTerminal>(options);
  }

  // What the stand-ins noted, and a fresh start for the next play.
  std::string played() const {
    // A missing file gives an empty string, which is how the tests show that nothing ran;
    // fs::remove does not treat a missing file as an error.
    const std::string text = folder_.exists("played.txt") ? folder_.read("played.txt") : "";
    fs::remove(folder_.at("played.txt"));
    return text;
  }
  std::string game() const { return root_ + "/" + kGame; }
  // A play of `who` with these arguments in the game folder, seeing its files.
  std::string playOf(const std::string& who, const std::vector<std::string>& arguments) const {
    // For example, playOf("wolf4sdl", {}) is the line wolf4sdl followed by the cwd line of the
    // game folder. The file list that follows in the log is left out, so the result is looked for
    // as a part of the text and not compared with the whole.
    std::string text = who + "\n";
    for (const std::string& argument : arguments) text += "arg:" + argument + "\n";
    return text + "cwd:" + game() + "\n";
  }

  // Must stay declared before root_, which is initialised from its path.
  TempFolder folder_;
  std::string root_;
};

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(EnginesE2e, ASecondAddGameAddsAnEngineAndTheMenuPlaysEither) {
  const CapturedRun first = addGame({"--engine", "ecwolf"});
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_TRUE(Has(first.out, "WL6 plays with ECWolf (" + root_ + "/bin/ecwolf, found on PATH)\n")) << first.out;
  EXPECT_EQ(folder_.read("TD/ENGINES.WL6"), "ecwolf\t" + root_ + "/bin/ecwolf\r\n");
  EXPECT_TRUE(Has(first.out, "command TDWL6,")) << first.out;
  // Kept to show later that the second add-game leaves the menu's lines untouched and writes to
  // ENGINES.WL6 alone.
  const std::string config = folder_.read("TD/TARNDECK.CFG");

  const CapturedRun second = addGame({"--engine", "dosbox"});
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_TRUE(Has(second.out, "is listed already: it gets engine 2")) << second.out;
  EXPECT_TRUE(Has(second.out, "plays " + game() + "/WOLF3D.EXE with DOSBox (" + root_ + "/runner, found by " +
                                  "TARNDECK_DOS_RUNNER)"))
      << second.out;
  EXPECT_EQ(folder_.read("TD/TARNDECK.CFG"), config) << "no second line";
  EXPECT_EQ(folder_.read("TD/ENGINES.WL6"), "ecwolf\t" + root_ + "/bin/ecwolf\r\ndosbox\tWOLF3D\r\n");
  // The same engine a third time is refused instead of being recorded twice, and the message gives
  // its place in the file.
  const CapturedRun again = addGame({"--engine", "dosbox"});
  EXPECT_EQ(again.status, 1);
  EXPECT_TRUE(Has(again.err, "WL6 has this engine already: WOLF3D with DOSBox, engine 2 in ENGINES.WL6")) << again.err;

  auto tarn = menus();
  ASSERT_TRUE(tarn->waitForText(kTitle)) << tarn->dump();
  tarn->sendKeys(pty_key::kEnter);
  ASSERT_TRUE(tarn->waitForText("Original graphics")) << tarn->dump();
  EXPECT_TRUE(tarn->screenHolds("Engine")) << "the bar names E\n" << tarn->dump();
  ASSERT_TRUE(MoveToEntry(*tarn, "Play the game"));
  tarn->sendKeys(pty_key::kEnter);
  ASSERT_TRUE(tarn->waitFor([&] { return folder_.exists("played.txt"); }, "the first engine played")) << tarn->dump();
  ASSERT_TRUE(tarn->waitForText("Play the game")) << tarn->dump();
  const std::string withPort = played();
  // ECWolf is given its files: it runs on a stage, its saves in the saves folder.
  const std::string saves = root_ + "/home/data/tarndeck/saves/WL6/WL6";
  // The expected text stops at "stage-" because the rest of the stage folder's name is not fixed
  // by the test.
  EXPECT_TRUE(Has(withPort, "ecwolf\narg:--data\narg:wl6\narg:--savedir\narg:" + saves + "\narg:--config\narg:" +
                                saves + "/ecwolf.cfg\ncwd:" + root_ + "/home/cache/tarndeck/stage-"))
      << withPort;
  EXPECT_TRUE(Has(withPort, "vswap.wl6\n")) << withPort;

  tarn->sendKeys("e");
  ASSERT_TRUE(tarn->waitForText("DOSBox (WOLF3D)")) << tarn->dump();
  EXPECT_TRUE(tarn->screenHolds("ECWolf (" + root_ + "/bin/ecwolf)")) << tarn->dump();
  // One Down goes from engine 1, ECWolf, to engine 2, DOSBox, in the order of ENGINES.WL6.
  tarn->sendKeys(Pressed(pty_key::kDown, pty_key::kEnter));
  ASSERT_TRUE(tarn->waitFor([&] { return folder_.exists("played.txt"); }, "the second engine played")) << tarn->dump();
  ASSERT_TRUE(tarn->waitForText("Play the game")) << tarn->dump();
  const std::string withDosBox = played();
  // The file records WOLF3D without an extension, but the runner is handed the game folder and the
  // full name WOLF3D.EXE.
  EXPECT_TRUE(Has(withDosBox, "dosbox\narg:" + game() + "\narg:WOLF3D.EXE\n")) << withDosBox;
  tarn->sendKeys(pty_key::kEsc);
  ASSERT_TRUE(tarn->waitForText(kTitle)) << tarn->dump();
  tarn->sendKeys(pty_key::kEsc);
  EXPECT_EQ(tarn->waitForExit(), std::optional<int>(0)) << tarn->dump();
}

TEST_F(EnginesE2e, TarnPlayPlaysTheNamedEngineAndNamesTheEnginesOfAnUnknownOne) {
  ASSERT_EQ(addGame({"--engine", "ecwolf"}).status, 0);
  ASSERT_EQ(addGame({"--engine", "dosbox"}).status, 0);
  // An engine can be left out, which means the first, or be given by name in either case or by its
  // number in ENGINES.WL6: 2 is dosbox here because it was added second. The second field is only
  // the beginning of the expected notes.
  const struct {
    std::vector<std::string> engine;
    std::string who;
  } plays[] = {{{}, "ecwolf\narg:--data\narg:wl6\n"},
               {{"--engine", "dosbox"}, "dosbox\narg:" + game() + "\narg:WOLF3D.EXE\n"},
               {{"--engine", "ECWOLF"}, "ecwolf\narg:--data\n"},
               {{"--engine", "2"}, "dosbox\n"}};
  for (const auto& c : plays) {
    std::vector<std::string> argv = {"play", "WL6", "--program", "TD"};
    argv.insert(argv.end(), c.engine.begin(), c.engine.end());
    SCOPED_TRACE(c.engine.empty() ? "the first" : c.engine.back());
    const CapturedRun run = tarn(argv);
    EXPECT_EQ(run.status, 0) << run.err;
    // rfind with position 0 can match only at the start, so 0 means the notes begin with the
    // expected engine. Calling played() also clears the log for the next case.
    EXPECT_EQ(played().rfind(c.who, 0), 0u);
  }
  const CapturedRun unknown = tarn({"play", "WL6", "--engine", "bstone", "--program", "TD"});
  EXPECT_EQ(unknown.status, 1);
  EXPECT_EQ(unknown.err, "tarn: WL6 has no engine bstone; its engines: 1 ecwolf, 2 dosbox\n");
  EXPECT_EQ(played(), "") << "nothing played";
  EXPECT_TRUE(folder_.exists("TD/MENUFLAG.TRN")) << "the flag back at the main menu";
}

TEST_F(EnginesE2e, ACommandLongerThanTheColumnRunsThroughItsWrapper) {
  program("bin/port", StandIn("port"));
  std::string command = root_ + "/bin/port --data wl6";
  std::vector<std::string> arguments = {"--data", "wl6"};
  // The command text and the argument list grow together, so the list stays the exact split of the
  // text. Each one-digit round adds 11 characters, a space and "--option-0" for instance, until
  // the command has at least 120, whatever the length of root_.
  for (int n = 0; command.size() < 120; ++n) {
    const std::string option = "--option-" + std::to_string(n);
    command += " " + option;
    arguments.push_back(option);
  }
  ASSERT_GE(command.size(), 120u);
  const CapturedRun added = addGame({"--command", command});
  ASSERT_EQ(added.status, 0) << added.err;
  EXPECT_TRUE(Has(added.out, "command TDWL6,")) << added.out;
  // The engines file keeps the command in full, while the menu's line gets the short name TDWL6.
  EXPECT_EQ(folder_.read("TD/ENGINES.WL6"), "command\t" + command + "\r\n");
  const CapturedRun run = tarn({"play", "WL6", "--program", "TD"});
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string seen = played();
  // Every option must arrive as an argument of its own, in order, with the game folder as the
  // working folder.
  EXPECT_TRUE(Has(seen, playOf("port", arguments))) << seen;
  EXPECT_TRUE(Has(seen, "maphead.wl6\n")) << seen;
}

// The wrappers' folder cannot be made (the disk is full): the play says
// so, its command is not run, and the game folder is as it was.
// An engine that takes the rename swap runs through its wrapper (one given
// its files plays on a stage, with no wrapper).
TEST_F(EnginesE2e, AWrapperThatCannotBeWrittenIsSaidAndNothingRuns) {
  if (!CanInjectFaults()) GTEST_SKIP() << "strace cannot trace a child here";
  program("bin/wolf4sdl", StandIn("wolf4sdl"));
  ASSERT_EQ(addGame({"--engine", "wolf4sdl"}).status, 0);
  // Taken after add-game, so that only what the two plays do can make a difference.
  const Snapshot before = TakeSnapshot(game());
  std::vector<std::string> argv = {BuiltProgram("tarn"), "play", "WL6", "--program", "TD"};
  // Only the wrappers' folder fails: -P keeps other folders (a sanitizer's
  // own, say) out of the fault.
  const std::string wrappers = root_ + "/TD/ENGINES";
  // -f follows child processes as well, and -o /dev/null keeps strace's own lines out of the error
  // text checked below.
  const CapturedRun failed = RunCaptured(UnderStrace({"-f", "-qq", "-P", wrappers, "-e", "trace=mkdir,mkdirat", "-e",
                                                      "inject=mkdir,mkdirat:error=ENOSPC", "-o", "/dev/null"},
                                                     argv),
                                         root_, environment());
  EXPECT_EQ(failed.status, 1) << failed.err;
  EXPECT_TRUE(Has(failed.err, "tarn: cannot make the folder " + root_ + "/TD/ENGINES for the engines' wrappers"))
      << failed.err;
  // With no wrapper written, the command TDWL6 from the menu's line leads to no program, so this
  // second message follows the first.
  EXPECT_TRUE(Has(failed.err, "TDWL6: no such program")) << failed.err;
  EXPECT_EQ(played(), "");
  EXPECT_EQ(TakeSnapshot(game()), before);
  // Once the folder can be made, the same play runs the engine.
  const CapturedRun played = tarn({"play", "WL6", "--program", "TD"});
  EXPECT_EQ(played.status, 0) << played.err;
  // The local variable played hides the method of that name, hence this->. An empty argument list
  // means the wrapper passed nothing extra to the engine.
  EXPECT_TRUE(Has(this->played(), playOf("wolf4sdl", {})));
  EXPECT_EQ(TakeSnapshot(game()), before);
}

TEST_F(EnginesE2e, AddGameRefusesWhatItCannotFindOrWhatDoesNotPlayTheGame) {
  using Environment = std::map<std::string, std::optional<std::string>>;
  // Closes both ways to a DOSBox: the runner variable is unset, and PATH shrinks to the test's
  // bin, so one installed in /usr/bin cannot be found.
  const Environment noDosBox = {{"PATH", root_ + "/bin"}, {"TARNDECK_DOS_RUNNER", std::nullopt}};
  // The cases differ in where the search ends: a path that does not exist, a bare name looked for
  // in the game folder and on PATH, a known engine that does not play WL6, one that does but is
  // not found, no DOSBox, a DOSBox without its program, and an unknown engine name. The README
  // case keeps the runner, so the missing program is what it reports.
  const struct {
    std::vector<std::string> options;
    std::string reason;
    Environment environment;  // over the test's own
  } cases[] = {
      {{"--command", "/no/such/port --data wl6"},
       "the command /no/such/port --data wl6 cannot be run: looked for "
       "the program /no/such/port",
       {}},
      {{"--command", "noport"},
       "looked for noport in the game folder " + root_ + "/" + kGame +
           " (also as noport.EXE or noport.COM) and on PATH (" + root_ + "/bin:/usr/bin:/bin)",
       {}},
      {{"--engine", "bstone"},
       "BStone does not play WL6; the engines that do: dosbox, dosbox-staging, dosbox-x, ecwolf, lzwolf, wolf4sdl, "
       "command",
       {}},
      {{"--engine", "lzwolf"},
       "LZWolf is not found: looked for lzwolf on PATH (" + root_ +
           "/bin:/usr/bin:/bin), or the program TARNDECK_LZWOLF names",
       {}},
      {{"--engine", "dosbox"},
       "no DOSBox to run " + root_ + "/" + kGame +
           "/WOLF3D.EXE: looked for dosbox-staging, dosbox or dosbox-x on PATH (" + root_ +
           "/bin), or the runner TARNDECK_DOS_RUNNER names",
       noDosBox},
      {{"--engine", "dosbox", "--command", "README"},
       "DOSBox has no DOS program to run: looked for README in the game folder",
       {}},
      {{"--engine", "nosuch"},
       "there is no engine nosuch; the engines are dosbox, dosbox-staging, dosbox-x, ecwolf, lzwolf, bstone, "
       "wolf4sdl, command",
       {}},
  };
  // Covers the whole root, so changes to TD, the game folder or home would all count; one snapshot
  // serves every case because none may change anything.
  const Snapshot before = TakeSnapshot(root_);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options.back());
    Environment environment = this->environment();
    // Assignment replaces the test's own value, even with an empty optional, where insert would
    // keep the old one.
    for (const auto& [name, value] : c.environment) environment[name] = value;
    // Spelled out because tarn() and addGame() run with the unchanged environment().
    std::vector<std::string> argv = {BuiltProgram("tarn"), "add-game", kGame, "--program", "TD"};
    argv.insert(argv.end(), c.options.begin(), c.options.end());
    const CapturedRun refused = RunCaptured(argv, root_, environment);
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(Has(refused.err, c.reason)) << refused.err;
    EXPECT_TRUE(Has(refused.err, "Nothing was changed.")) << refused.err;
    EXPECT_EQ(TakeSnapshot(root_), before);
  }
}

}  // namespace
}  // namespace td::test
