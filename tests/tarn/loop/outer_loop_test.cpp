// The outer loop in-process: a fake menu program renames the flag file and
// writes TARNDECK.BAT as tarndeck would; the batch runs in the real
// interpreter on a temporary drive C:.
#include "tarn/loop/outer_loop.h"
#include "tarn/config_line.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "install/hand_off.h"
#include "platform/dos/file_replacement.h"
#include "platform/interpreter/interpreter_fixture.h"
#include "platform/process/parent_death.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace td {
namespace {

namespace fs = std::filesystem;
using interpreter_test::ScriptedConsole;
using interpreter_test::Snapshot;

// Nothing is executed at this path. FakeMenuProgram compares argv[0] with it to tell a start of
// the menu program from a start of a game.
const std::string kMenuProgram = "/opt/td/tarndeck";

using td::test::ConfigLine;

// Stands in for tarndeck (each start takes the next step; running out of
// steps fails the test and ends the loop) and for the game the batch starts.
class FakeMenuProgram : public ProcessRunner {
 public:
  using Step = std::function<int(const std::string& argument)>;

  // Records the call before deciding anything, so even an unexpected start shows up in calls.
  // Whatever is not the menu program counts as a game and answers with the game function, or with
  // 0 if none is set.
  int run(const std::vector<std::string>& argv, const std::string& workingDirectory) override {
    calls.push_back({argv, workingDirectory});
    if (argv.empty() || argv[0] != kMenuProgram) return game ? game(argv) : 0;
    if (argv.size() != 2) ADD_FAILURE() << "the menu program takes one argument";
    if (steps.empty()) {
      ADD_FAILURE() << "the menu program was started once too often";
      // The loop takes 127 as "could not start" and stops, so a test with too few steps fails
      // instead of running on.
      return 127;
    }
    // The step is moved out before the pop, since popping destroys the element in the queue while
    // the function still has to run.
    Step step = std::move(steps.front());
    steps.pop_front();
    return step(argv.size() > 1 ? argv[1] : "");
  }

  // A game that could not be started says so here.
  ProcessResult start(const std::vector<std::string>& argv, const std::string& workingDirectory,
                      const ProcessOptions&) override {
    // Only games are refused here; the menu program goes on to run() even while gameNotStarted is
    // set. The call is recorded on the spot because this path never reaches run(), which does it
    // otherwise.
    if (!gameNotStarted.empty() && !argv.empty() && argv[0] != kMenuProgram) {
      calls.push_back({argv, workingDirectory});
      return {127, gameNotStarted};
    }
    return {run(argv, workingDirectory), ""};
  }

  // The menu program linked in: run here, as the host runner's child would.
  int runLinked(const std::vector<std::string>& argv, const std::string& workingDirectory,
                const LinkedMain& main) override {
    // Linked runs have a list of their own, so that a test can show that calls stayed empty while
    // the menu program ran.
    linkedCalls.push_back({argv, workingDirectory});
    return main(argv);
  }

  std::vector<RecordingProcessRunner::Call> calls;
  std::vector<RecordingProcessRunner::Call> linkedCalls;
  std::deque<Step> steps;
  std::function<int(const std::vector<std::string>&)> game;
  // Empty lets games start; otherwise this text is the error start() answers together with status
  // 127.
  std::string gameNotStarted;
};

// C: is the temporary folder; the program folder is C:\TD, the game
// folder C:\GAMES\WOLF3D.
class OuterLoopTest : public ::testing::Test {
 protected:
  OuterLoopTest() {
    root_.write("TD/TARNDECK.CFG", ConfigLine("BAT", "Shelf", "", "") +
                                       ConfigLine("WL6", "Wolfenstein 3-D", "WOLF3D", "C:\\GAMES\\WOLF3D"));
    root_.write("GAMES/WOLF3D/wolf3d", "#!/bin/sh\n");
    fs::permissions(root_.at("GAMES/WOLF3D/wolf3d"), fs::perms::owner_all);
    options_.programFolder = root_.at("TD");
    options_.menuProgram = kMenuProgram;
    options_.processes = &menu_;
    options_.console = &console_;
    options_.drives = std::map<char, std::string>{{'C', root_.path()}};
    options_.interpreterSettings = InterpreterSettings{.shell = "/bin/false"};
    options_.report = [this](const std::string& line) { messages_.push_back(line); };
  }

  std::string program(const std::string& name) const { return root_.at("TD/" + name); }
  // fs::rename throws if the source is missing, so a step that expects the wrong flag name does
  // not pass unnoticed.
  void renameFlag(const std::string& from, const std::string& to) { fs::rename(program(from), program(to)); }
  // The menu program leaves through END.
  FakeMenuProgram::Step leaves(const std::string& flag = "MENUFLAG.TRN", const std::string& end = "MENUFLAG.END") {
    return [this, flag, end](const std::string&) {
      EXPECT_TRUE(root_.exists("TD/" + flag)) << flag;
      renameFlag(flag, end);
      return 0;
    };
  }
  // The menu program launches a game: flag renamed, batch written.
  FakeMenuProgram::Step launches(const std::string& from, const std::string& batch) {
    return [this, from, batch](const std::string&) {
      renameFlag(from, "MENUFLAG.WL6");
      root_.write("TD/TARNDECK.BAT", batch);
      return 0;
    };
  }
  // The second argument of each menu program start, in order, with game starts left out. For menu,
  // game, menu this gives two entries, such as "\xffMAIN" and "\xffWL6".
  std::vector<std::string> menuArguments() const {
    std::vector<std::string> arguments;
    for (const auto& call : menu_.calls)
      if (call.argv[0] == kMenuProgram) arguments.push_back(call.argv.at(1));
    return arguments;
  }
  // Looks for the text inside each reported line, so a test can check the part that matters
  // without spelling out the whole message.
  bool mentioned(const std::string& text) const {
    for (const std::string& line : messages_)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  test::TempFolder root_;
  FakeMenuProgram menu_;
  ScriptedConsole console_;
  std::vector<std::string> messages_;
  TarnOptions options_;
};

// The echo after the game shows that the batch went on once the game ended. With "@echo off" the
// word "restored" reaches the console only if that command runs, not as an echoed command line.
const std::string kGameBatch =
    "@echo off\r\nC:\r\ncd C:\\GAMES\\WOLF3D\r\nWOLF3D -nowait\r\necho restored\r\nC:\r\ncd C:\\TD\r\n";

// Follows the flag through one run. For the last shape, menuflag.end is found, becomes
// menuflag.trn before the menu program starts, is renamed to menuflag.end by the step and ends as
// menuflag.trn. The spelling in lower case and the positions "3,4" must survive all these renames.
TEST_F(OuterLoopTest, EndStopsAndLeavesTheMainFlag) {
  struct Shape {
    std::string atStart;  // the flag file found, holding "3,4"
    std::string main;     // its main-menu name, as renames spell it
    std::string end;      // what the menu program renames it to
  };
  for (const Shape& shape : std::vector<Shape>{{"MENUFLAG.TRN", "MENUFLAG.TRN", "MENUFLAG.END"},
                                               {"MENUFLAG.END", "MENUFLAG.TRN", "MENUFLAG.END"},
                                               {"menuflag.end", "menuflag.trn", "menuflag.end"}}) {
    SCOPED_TRACE(shape.atStart);
    // The previous shape leaves its main flag behind. Together with the flag written below that
    // could make two flag files, which tarn refuses.
    for (const auto& entry : fs::directory_iterator(root_.at("TD")))
      if (entry.path().filename() != "TARNDECK.CFG") fs::remove(entry.path());
    menu_.calls.clear();
    root_.write("TD/" + shape.atStart, "3,4\r\n");
    menu_.steps.push_back(leaves(shape.main, shape.end));

    EXPECT_EQ(RunTarn(options_), 0);

    std::vector<std::string> expected{shape.main, "TARNDECK.CFG"};
    // Upper case sorts before lower case: MENUFLAG.TRN comes before TARNDECK.CFG, but menuflag.trn
    // comes after it.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(root_.list("TD"), expected);
    EXPECT_EQ(root_.read("TD/" + shape.main), "3,4\r\n");
    ASSERT_EQ(menu_.calls.size(), 1u);
    // The hex escape ends at the M, which is no hex digit. A name that starts with A to F would be
    // drawn into the escape, so such a literal has to be split after \xff.
    EXPECT_EQ(menu_.calls[0].argv, (std::vector<std::string>{kMenuProgram, "\xffMAIN"}));
    EXPECT_EQ(menu_.calls[0].workingDirectory, root_.at("TD"));
  }
}

// A menu program linked into tarn is run as one, in the program folder
// with the hand-off argument, and nothing is started in its place.
TEST_F(OuterLoopTest, ALinkedMenuProgramIsRunInsteadOfStarted) {
  root_.write("TD/MENUFLAG.TRN", "1,1\r\n");
  std::vector<std::vector<std::string>> runs;
  // The lambda runs inside this process, through runLinked, so it can record its arguments and
  // rename the flag directly.
  options_.linkedMenu = [&](const std::vector<std::string>& arguments) {
    runs.push_back(arguments);
    renameFlag("MENUFLAG.TRN", "MENUFLAG.END");
    return 0;
  };

  EXPECT_EQ(RunTarn(options_), 0);

  EXPECT_EQ(runs, (std::vector<std::vector<std::string>>{{kMenuProgram, "\xffMAIN"}}));
  ASSERT_EQ(menu_.linkedCalls.size(), 1u);
  EXPECT_EQ(menu_.linkedCalls[0].workingDirectory, root_.at("TD"));
  // Both run() and start() record into calls, so an empty list rules out either way of starting a
  // program.
  EXPECT_TRUE(menu_.calls.empty());
  // The lambda left the flag as MENUFLAG.END; the loop itself has put the main name back.
  EXPECT_TRUE(root_.exists("TD/MENUFLAG.TRN"));
}

// One full round: the main menu launches, the batch runs the game, and the menu program starts
// again with the game's name as its argument, taken from the flag MENUFLAG.WL6. That makes three
// recorded calls, with the game in the middle.
TEST_F(OuterLoopTest, GameFlagRunsTheBatchThenReopensTheGameMenu) {
  root_.write("TD/MENUFLAG.TRN", "1,1\r\n");
  menu_.steps.push_back(launches("MENUFLAG.TRN", kGameBatch));
  menu_.steps.push_back([this](const std::string&) {
    EXPECT_TRUE(root_.exists("TD/MENUFLAG.WL6"));
    // Makes a step and runs it at once; the argument is ignored by leaves().
    return leaves("MENUFLAG.WL6")("");
  });

  EXPECT_EQ(RunTarn(options_), 0);

  EXPECT_EQ(menuArguments(), (std::vector<std::string>{"\xffMAIN", "\xffWL6"}));
  ASSERT_EQ(menu_.calls.size(), 3u);
  // The batch says WOLF3D while the file is wolf3d: the name is matched without regard to case and
  // started by its host path. The argument keeps its own spelling.
  EXPECT_EQ(menu_.calls[1].argv, (std::vector<std::string>{root_.at("GAMES/WOLF3D/wolf3d"), "-nowait"}));
  EXPECT_EQ(menu_.calls[1].workingDirectory, root_.at("GAMES/WOLF3D"));
  EXPECT_EQ(menu_.calls[2].workingDirectory, root_.at("TD"));
  EXPECT_NE(console_.output.find("restored"), std::string::npos);
  EXPECT_TRUE(root_.exists("TD/MENUFLAG.TRN"));
}

// A launch in which a command could not be run keeps what was said in
// sight until a key; a game that ran, whatever its exit status, does not wait.
TEST_F(OuterLoopTest, ACommandThatCouldNotRunWaitsForAKeyBeforeTheMenu) {
  const std::string dosBox = "/usr/bin/dosbox";
  const std::string restored = "echo restored\r\nC:\r\ncd C:\\TD\r\n";
  const std::string inTheGame = "@echo off\r\nC:\r\ncd C:\\GAMES\\WOLF3D\r\n";
  const std::string prompt = "Press any key to return to TarnDeck . . .\r\n";
  const std::string wolf = root_.at("GAMES/WOLF3D");
  struct Case {
    const char* what;
    std::string batch;
    std::string dosBox;          // DOSBox as found on PATH
    std::string gameNotStarted;  // what starting the game answers
    int gameStatus;
    std::string screen;  // after the batch; the prompt means a key was waited for
  };
  const Case cases[] = {
      {"a command not found", inTheGame + "NOSUCH -x\r\n" + restored, "", "", 0,
       "Bad command or file name\r\nrestored\r\ntarn: NOSUCH: no such program in " + wolf + "\r\n" + prompt},
      // Said once: the line names the program, its folder and what to do.
      {"a DOS game without a runner", inTheGame + "GAME -x\r\n" + restored, "", "", 0,
       "GAME.EXE in " + wolf + " is a DOS program; install dosbox or set TARNDECK_DOS_RUNNER.\r\nrestored\r\n" +
           prompt},
      {"a runner that does not start", inTheGame + "GAME -x\r\n" + restored, dosBox,
       "cannot run /usr/bin/dosbox: No such file or directory", 0,
       "GAME.EXE in " + wolf + ": cannot run /usr/bin/dosbox: No such file or directory\r\nrestored\r\n" + prompt},
      {"a screen cleared after it shows it again", inTheGame + "CALL NOSUCH\r\ncls\r\n" + restored, "", "", 0,
       "Bad command or file name\r\ntarn: NOSUCH: no such program in " + wolf + "\r\n" + prompt},
      {"a game that ran", kGameBatch, "", "", 0, "restored\r\n"},
      {"a game that ran and failed", kGameBatch, "", "", 3, "restored\r\n"},
      {"a DOS game that ran in DOSBox", inTheGame + "GAME -x\r\n" + restored, dosBox, "", 1, "restored\r\n"},
  };
  root_.write("GAMES/WOLF3D/GAME.EXE", "MZ");
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    for (const auto& entry : fs::directory_iterator(root_.at("TD")))
      if (entry.path().filename() != "TARNDECK.CFG") fs::remove(entry.path());
    root_.write("TD/MENUFLAG.TRN", "1,1\r\n");
    console_ = ScriptedConsole();
    menu_.calls.clear();
    menu_.gameNotStarted = test.gameNotStarted;
    menu_.game = [&](const std::vector<std::string>&) { return test.gameStatus; };
    options_.interpreterSettings->dosBox.program = test.dosBox;
    menu_.steps.push_back(launches("MENUFLAG.TRN", test.batch));
    menu_.steps.push_back([this, &test](const std::string& argument) {
      EXPECT_EQ(argument, "\xffWL6");
      EXPECT_EQ(console_.screen(), test.screen);
      EXPECT_TRUE(console_.keys.empty()) << "the key was not read";
      return leaves("MENUFLAG.WL6")("");
    });
    const bool waits = test.screen.find(prompt) != std::string::npos;
    if (waits) console_.keys.push_back(' ');

    EXPECT_EQ(RunTarn(options_), 0);

    EXPECT_TRUE(menu_.steps.empty());
  }
}

// What tarn put in order before the first menu waits to be read, for a key
// or fifteen seconds; a start with nothing to say opens the menu at once.
TEST_F(OuterLoopTest, WhatTarnSaysAtStartWaitsToBeReadBeforeTheMenu) {
  const std::string prompt = "Press any key to go on to TarnDeck . . .\r\n";
  const struct {
    const char* what;
    std::string flag;  // the flag file there at the start, if any
    std::vector<std::string> said;
    std::string shown;  // on the console when the menu program starts
  } cases[] = {
      {"a flag file in order", "MENUFLAG.TRN", {}, ""},
      {"the END of a run cut short", "MENUFLAG.END", {}, ""},
      {"no flag file",
       "",
       {"tarn: no flag file in " + root_.at("TD") + "; wrote a new MENUFLAG.TRN (main menu)"},
       prompt},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    for (const auto& entry : fs::directory_iterator(root_.at("TD")))
      if (entry.path().filename() != "TARNDECK.CFG") fs::remove(entry.path());
    if (!test.flag.empty()) root_.write("TD/" + test.flag, "1,1\r\n");
    console_ = ScriptedConsole();
    messages_.clear();
    // Checked from inside the menu program, because the wait has to come before its start. The one
    // wait expected is 15000 milliseconds, the fifteen seconds; no key is queued for it.
    menu_.steps.push_back([this, &test](const std::string&) {
      EXPECT_EQ(console_.output, test.shown);
      EXPECT_EQ(console_.waits, test.shown.empty() ? std::vector<int>{} : std::vector<int>{15000});
      return leaves()("");
    });
    EXPECT_EQ(RunTarn(options_), 0);
    EXPECT_EQ(messages_, test.said);
  }
}

// The first batch ends in the game folder. The loop must still find the TARNDECK.BAT written next
// and run it from C:\TD, whatever folder the last batch left behind.
TEST_F(OuterLoopTest, ABatchThatStaysElsewhereStillFindsTheNextOne) {
  root_.write("TD/MENUFLAG.TRN", "1,1\r\n");
  menu_.steps.push_back(launches("MENUFLAG.TRN", "cd C:\\GAMES\\WOLF3D\r\n"));
  // This batch has no "@echo off", so the interpreter shows each command after its prompt, and the
  // prompt names the current folder.
  menu_.steps.push_back(launches("MENUFLAG.WL6", "echo again\r\n"));
  menu_.steps.push_back(leaves("MENUFLAG.WL6"));

  EXPECT_EQ(RunTarn(options_), 0);

  // The echoed prompt shows where the second batch ran.
  EXPECT_NE(console_.output.find("C:\\TD>echo again\r\nagain\r\n"), std::string::npos) << console_.output;
  EXPECT_EQ(menuArguments(), (std::vector<std::string>{"\xffMAIN", "\xffWL6", "\xffWL6"}));
}

TEST_F(OuterLoopTest, InterruptedLaunchIsRecoveredBeforeTheMainMenu) {
  root_.write("TD/MENUFLAG.WL6", "1,1\r\n");
  root_.write("GAMES/WOLF3D/ACTIVE.WL6", "\"A01\",\"B01\"\r\n");
  root_.write("GAMES/WOLF3D/vswap.wl6", "patch");
  root_.write("GAMES/WOLF3D/vswap.org", "own");
  root_.write("TD/TARNDECK.BAT",
              "@echo off\r\nC:\r\ncd C:\\GAMES\\WOLF3D\r\nif \"%1\"==\"recover\" goto recover\r\n"
              "echo launched\r\ngoto end\r\n: recover\r\ncd ..\\\r\nrecover C:\\GAMES\\WOLF3D\r\n"
              ":end\r\nC:\r\ncd C:\\TD\r\n");
  menu_.steps.push_back([this](const std::string&) {
    // By the time the menu program starts, the flag must already have its main name again; the
    // batch file itself stays.
    EXPECT_EQ(root_.list("TD"), (std::vector<std::string>{"MENUFLAG.TRN", "TARNDECK.BAT", "TARNDECK.CFG"}));
    return leaves()("");
  });

  EXPECT_EQ(RunTarn(options_), 0);

  EXPECT_TRUE(mentioned("Putting WL6 back in order after an interrupted launch..."));
  // With "@echo off" this word could only come from the launch branch, so its absence shows that
  // the jump to the recover label was taken.
  EXPECT_EQ(console_.output.find("launched"), std::string::npos) << console_.output;
  EXPECT_EQ(root_.read("GAMES/WOLF3D/vswap.wl6"), "own");
  EXPECT_EQ(root_.read("GAMES/WOLF3D/vswap.a01"), "patch");
  EXPECT_EQ(menuArguments(), (std::vector<std::string>{"\xffMAIN"}));
}

// The new flag file holds "1,0", unlike the "1,1" other tests write, so the content checked here
// can only come from tarn.
TEST_F(OuterLoopTest, NoFlagFileStartsWithAFreshMainFlag) {
  menu_.steps.push_back([this](const std::string&) {
    EXPECT_EQ(root_.read("TD/MENUFLAG.TRN"), "1,0\r\n");
    return leaves()("");
  });

  EXPECT_EQ(RunTarn(options_), 0);

  EXPECT_EQ(messages_.size(), 1u);
  EXPECT_TRUE(mentioned("MENUFLAG.TRN"));
}

// A flag file whose writer was killed left only its hidden temporary file:
// that is no flag file, and the new one replaces it.
TEST_F(OuterLoopTest, ALeftoverOfAKilledFlagWriterIsNoFlagFile) {
  // The temporary name is built with the pid of a child run for this purpose, not with the pid of
  // the test process, which is the one running tarn here.
  const std::string leftover = file_replacement::TemporaryName("MENUFLAG.TRN", test::RunInChild([] { return ""; }).pid);
  // The content stops in the middle of a pair, as a write cut short would leave it.
  root_.write("TD/" + leftover, "1,");
  menu_.steps.push_back(leaves());

  EXPECT_EQ(RunTarn(options_), 0);

  EXPECT_TRUE(mentioned("no flag file"));
  EXPECT_EQ(root_.list("TD"), (std::vector<std::string>{"MENUFLAG.TRN", "TARNDECK.CFG"}));
}

// Each shape must end with status 1 before the menu program starts and before a file on the drive
// changes, the lock and the flag files included.
TEST_F(OuterLoopTest, RefusesAndTouchesNothing) {
  struct Shape {
    const char* name;
    std::vector<std::string> files;  // in TD, besides TARNDECK.CFG
    bool withConfig;
    std::string message;
  };
  const std::vector<Shape> shapes = {
      {"TwoFlags", {"MENUFLAG.TRN", "MENUFLAG.WL6"}, true, "several flag files"},
      {"UnknownFlag", {"MENUFLAG.XYZ"}, true, "unexpected flag file MENUFLAG.XYZ"},
      {"NoConfig",
       {"MENUFLAG.TRN"},
       false,
       "holds no TARNDECK.CFG; `tarn init [DIR]` writes a starter installation and `tarn add-game FOLDER` adds a "
       "game to it; `tarn --make-demo <dir>`"},
  };
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    // Starts from an empty folder rather than sparing the configuration, since NoConfig needs it
    // gone.
    fs::remove_all(root_.at("TD"));
    if (shape.withConfig) root_.write("TD/TARNDECK.CFG", ConfigLine("BAT", "Shelf", "", ""));
    root_.makeFolder("TD");
    for (const std::string& name : shape.files) root_.write("TD/" + name, "1,1\r\n");
    root_.write("TD/TARNDECK.BAT", "echo must not run\r\n");
    // Taken after the whole shape is laid out and over the whole drive, so a change in the game
    // folder would be noticed too.
    const auto before = Snapshot(root_.path());
    messages_.clear();

    EXPECT_EQ(RunTarn(options_), 1);

    EXPECT_TRUE(menu_.calls.empty());
    EXPECT_EQ(Snapshot(root_.path()), before);
    EXPECT_TRUE(mentioned(shape.message)) << (messages_.empty() ? "" : messages_[0]);
    // A refusal about flag files has to name each one found, so that the user knows which files to
    // look at. NoConfig is about another file and is left out.
    if (shape.withConfig) {
      for (const std::string& name : shape.files) EXPECT_TRUE(mentioned(name));
    }
  }
}

TEST_F(OuterLoopTest, StopsInsteadOfRestartingForEver) {
  struct Shape {
    const char* name;
    std::vector<int> statuses;  // of the menu program's runs; each run launches WL6
    bool launches;
    std::size_t menuRuns;
    std::string message;
  };
  // A menu program that fails once but leaves a launch is started again; the second failure in a
  // row ends the loop, hence two runs. The other shapes stop after one: 127 means it did not
  // start, 128 + SIGSEGV is 139 and reported as signal 11, and status 0 with the flag unchanged
  // means nothing was chosen.
  const std::vector<Shape> shapes = {
      {"FailsTwiceInARow", {1, 1}, true, 2, "failed twice in a row"},
      {"CouldNotStart", {127}, false, 1, "could not start the menu program /opt/td/tarndeck"},
      {"KilledBySignal", {128 + SIGSEGV}, false, 1, "signal 11"},
      {"EndedWithoutAChoice", {0}, false, 1, "without a choice"},
  };
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    for (const auto& entry : fs::directory_iterator(root_.at("TD")))
      if (entry.path().filename() != "TARNDECK.CFG") fs::remove(entry.path());
    root_.write("TD/MENUFLAG.TRN", "1,1\r\n");
    menu_.calls.clear();
    messages_.clear();
    for (int status : shape.statuses) {
      // Status and launches are copied into the step, because the loop variable is gone when
      // RunTarn calls it.
      menu_.steps.push_back([this, status, launches = shape.launches](const std::string&) {
        if (launches) {
          // The first run finds MENUFLAG.TRN and renames it; the second finds MENUFLAG.WL6, for
          // which the rename changes nothing.
          for (const char* flag : {"MENUFLAG.TRN", "MENUFLAG.WL6"})
            if (root_.exists(std::string("TD/") + flag)) renameFlag(flag, "MENUFLAG.WL6");
          root_.write("TD/TARNDECK.BAT", "echo played\r\n");
        }
        return status;
      });
    }

    EXPECT_EQ(RunTarn(options_), 1);

    EXPECT_EQ(menuArguments().size(), shape.menuRuns);
    EXPECT_TRUE(menu_.steps.empty());
    EXPECT_TRUE(mentioned(shape.message)) << (messages_.empty() ? "" : messages_.back());
  }
}

// The second tarn is started from inside the first one's menu step, while the first still holds
// the folder. It gets a menu program and a report of its own, so its calls and messages do not mix
// with those of the first.
TEST_F(OuterLoopTest, ASecondTarnInTheSameFolderIsRefused) {
  root_.write("TD/MENUFLAG.TRN", "1,1\r\n");
  int secondStatus = -1;
  std::vector<std::string> secondMessages;
  menu_.steps.push_back([&](const std::string&) {
    FakeMenuProgram otherMenu;
    TarnOptions second = options_;
    second.processes = &otherMenu;
    second.report = [&](const std::string& line) { secondMessages.push_back(line); };
    secondStatus = RunTarn(second);
    EXPECT_TRUE(otherMenu.calls.empty());
    return leaves()("");
  });
  // Used by the last RunTarn below, which can open the menu only if the first run has given up its
  // lock.
  menu_.steps.push_back(leaves());

  EXPECT_EQ(RunTarn(options_), 0);
  EXPECT_EQ(secondStatus, 1);
  ASSERT_EQ(secondMessages.size(), 1u);
  EXPECT_EQ(secondMessages[0], "tarn: another tarn is running in " + root_.at("TD"));
  // The lock ends with the loop.
  EXPECT_EQ(RunTarn(options_), 0);
}

const std::string kGoneLine = "tarn: the terminal is gone; stopped.";

// The signal arrives in the middle of the batch. The commands after the game must still run, as
// they put things back in order, and only then does the loop stop without reopening the menu.
TEST_F(OuterLoopTest, HangUpDuringTheGameLetsTheBatchFinishThenStops) {
  root_.write("TD/MENUFLAG.TRN", "1,1\r\n");
  menu_.steps.push_back(launches("MENUFLAG.TRN", kGameBatch));
  menu_.game = [](const std::vector<std::string>&) {
    // raise returns only after the handler has run, so tarn knows of the hang-up before the game's
    // status 129 (128 + SIGHUP) comes back. Under the default action the signal would end the test
    // program.
    raise(SIGHUP);  // the terminal closes while the game runs
    return 129;
  };

  EXPECT_EQ(RunTarn(options_), 1);

  EXPECT_NE(console_.output.find("restored"), std::string::npos);
  EXPECT_EQ(menuArguments().size(), 1u);
  EXPECT_EQ(messages_, std::vector<std::string>{kGoneLine});
  EXPECT_EQ(root_.list("TD"), (std::vector<std::string>{"MENUFLAG.TRN", "TARNDECK.BAT", "TARNDECK.CFG"}));
  struct sigaction now {};
  // Passing no new action only reads the current one. RunTarn must have put the default back, so
  // that its handler does not outlive the loop.
  sigaction(SIGHUP, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL);
}

// However the terminal's end shows (the menu program's status, its death by
// SIGHUP, or a hang-up tarn sees while the menu program runs), whatever the
// flag names is not launched: no batch, no second start, the flag back to
// MENUFLAG.TRN with its positions, one line.
TEST_F(OuterLoopTest, TerminalGoneWhileTheMenuProgramRunsStopsWithoutALaunch) {
  struct Shape {
    const char* name;
    std::string flag;  // as the menu program leaves it
    int status;
    bool hangUpSeen;  // tarn gets the SIGHUP too
  };
  // The shapes separate the ways tarn can learn of the hang-up: by the status alone, by its own
  // signal, or by both. In the last one the menu program ends with 0 and a launch ready, so the
  // signal alone must prevent the launch.
  const std::vector<Shape> shapes = {
      {"MainMenu", "MENUFLAG.TRN", install::kTerminalGoneStatus, false},
      {"GameMenu", "MENUFLAG.WL6", install::kTerminalGoneStatus, false},
      {"AddonMenu", "MENUFLAG.ADD", install::kTerminalGoneStatus, false},
      {"GameMenuBothHungUp", "MENUFLAG.WL6", install::kTerminalGoneStatus, true},
      {"KilledByTheHangUp", "MENUFLAG.WL6", 128 + SIGHUP, false},
      {"LaunchWrittenAsTheTerminalWent", "MENUFLAG.WL6", 0, true},
  };
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    for (const auto& entry : fs::directory_iterator(root_.at("TD")))
      if (entry.path().filename() != "TARNDECK.CFG") fs::remove(entry.path());
    root_.write("TD/MENUFLAG.TRN", "2,3\r\n");
    menu_.calls.clear();
    messages_.clear();
    console_.output.clear();
    menu_.steps.push_back([this, shape](const std::string&) {
      if (shape.flag != "MENUFLAG.TRN") renameFlag("MENUFLAG.TRN", shape.flag);
      // Written for every shape, so that a launch made by mistake would have something to run and
      // would show as a second call and as "restored".
      root_.write("TD/TARNDECK.BAT", kGameBatch);
      if (shape.hangUpSeen) raise(SIGHUP);
      return shape.status;
    });

    EXPECT_EQ(RunTarn(options_), 1);

    EXPECT_TRUE(menu_.steps.empty());
    EXPECT_EQ(menu_.calls.size(), 1u);  // the menu program once, and no game
    EXPECT_EQ(console_.output.find("restored"), std::string::npos) << console_.output;
    EXPECT_EQ(root_.list("TD"), (std::vector<std::string>{"MENUFLAG.TRN", "TARNDECK.BAT", "TARNDECK.CFG"}));
    // The flag was renamed, not written anew: a fresh one would hold "1,0".
    EXPECT_EQ(root_.read("TD/MENUFLAG.TRN"), "2,3\r\n");
    EXPECT_EQ(messages_, std::vector<std::string>{kGoneLine});
  }
}

// The recovery of an interrupted launch still runs to its end; then tarn
// stops instead of opening the menu on a terminal that is gone.
TEST_F(OuterLoopTest, HangUpDuringTheRecoveryStopsBeforeTheMenu) {
  root_.write("TD/MENUFLAG.WL6", "1,1\r\n");
  root_.write("TD/TARNDECK.BAT",
              "@echo off\r\nif \"%1\"==\"recover\" goto recover\r\necho launched\r\n"
              ": recover\r\npause\r\necho recovered\r\n");
  console_.keys.push_back(' ');
  // The signal is raised while "pause" waits, in the middle of the recovery. The queued key then
  // lets the batch go on to its last echo, which shows that the hang-up did not cut it short.
  console_.onWait = [] { raise(SIGHUP); };

  EXPECT_EQ(RunTarn(options_), 1);

  EXPECT_NE(console_.output.find("recovered"), std::string::npos) << console_.output;
  EXPECT_EQ(console_.output.find("launched"), std::string::npos) << console_.output;
  EXPECT_TRUE(menu_.calls.empty());
  EXPECT_TRUE(root_.exists("TD/MENUFLAG.TRN"));
  EXPECT_FALSE(root_.exists("TD/MENUFLAG.WL6"));
  ASSERT_FALSE(messages_.empty());
  // Only the last line is compared, since the recovery may report lines of its own before it.
  EXPECT_EQ(messages_.back(), kGoneLine);
}

// The menu program learns whose child it is (for its parent-death signal);
// the programs of a launch do not.
TEST_F(OuterLoopTest, OnlyTheMenuProgramIsToldItsParent) {
  root_.write("TD/MENUFLAG.TRN", "1,1\r\n");
  std::vector<std::string> seen;
  // The fakes run inside the test process, so getenv reads the environment tarn has set up at the
  // moment of each start.
  auto named = [&seen] {
    const char* value = std::getenv(parent_death::kParentVariable);
    seen.push_back(value ? value : "none");
  };
  // The wrapped step is held by value in the lambda, as the object launches() returns would
  // otherwise be gone before RunTarn runs it.
  menu_.steps.push_back([&, step = launches("MENUFLAG.TRN", kGameBatch)](const std::string& argument) {
    named();
    return step(argument);
  });
  menu_.steps.push_back([&, step = leaves("MENUFLAG.WL6")](const std::string& argument) {
    named();
    return step(argument);
  });
  menu_.game = [&](const std::vector<std::string>&) {
    named();
    return 0;
  };

  EXPECT_EQ(RunTarn(options_), 0);

  const std::string self = std::to_string(getpid());
  // The order is menu, game, menu. RunTarn runs in this process, so the parent named to the menu
  // program is the test's own pid; the variable must be gone for the game and set again
  // afterwards.
  EXPECT_EQ(seen, (std::vector<std::string>{self, "none", self}));
  EXPECT_EQ(std::getenv(parent_death::kParentVariable), nullptr);
}

}  // namespace
}  // namespace td
