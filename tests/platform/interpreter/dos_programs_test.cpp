// DOS programs started by command lines, through DOSBox, and the commands
// the interpreter could not run, as a caller learns of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/interpreter/command_interpreter.h"
#include "platform/interpreter/interpreter_fixture.h"

namespace td::interpreter_test {
namespace {

// The tests hand this path to the fixture and then expect it back unchanged as the first argument
// of the recorded run.
const std::string kDosBox = "/usr/bin/dosbox";

// File names are relative to the folder of their drive. The lines of a case run in order in one
// interpreter, so a "d:" or "cd" still holds when the program's line comes.
struct DosBoxLineCase {
  const char* what;
  std::vector<std::string> cFiles;
  std::vector<std::string> dFiles;
  std::vector<std::string> lines;
  // Starts with "c/" or "d/", because the test appends it to the fixture's root to get the host
  // folder that DOSBox should mount.
  std::string mounted;      // below the temporary folder
  // The program's file name comes in capitals and with its extension, however it was typed or is
  // spelled on disk: "wolf3d" with wolf3d.exe gives WOLF3D.EXE. Arguments keep their blanks and
  // quotes, but a percent sign is doubled, 50% to 50%%, since a batch line would take a lone one
  // for the start of a variable.
  std::string programLine;  // the -c that starts the program
};

const DosBoxLineCase kDosBoxLines[] = {
    {"the current folder on C:",
     {"GAMES/WOLF3D/WOLF3D.EXE"},
     {},
     {"cd games\\wolf3d", "wolf3d -nowait -tedlevel 3"},
     "c/GAMES/WOLF3D",
     "WOLF3D.EXE -nowait -tedlevel 3"},
    {"a game on D: is still C: in DOSBox",
     {},
     {"GAMES/wolf3d.com"},
     {"d:", "cd games", "WOLF3D.COM  a  \"b c\""},
     "d/GAMES",
     "WOLF3D.COM  a  \"b c\""},
    {"a path to another drive in the command word",
     {},
     {"GAMES/BS/BS.EXE"},
     {"D:\\GAMES\\BS\\bs /x"},
     "d/GAMES/BS",
     "BS.EXE /x"},
    {"long folder names with blanks",
     {"My DOS Games/Wolfenstein 3-D/wolf3d.exe"},
     {},
     {"cd my dos games\\wolfenstein 3-d", "wolf3d 50% \"a>b\""},
     "c/My DOS Games/Wolfenstein 3-D",
     "WOLF3D.EXE 50%% \"a>b\""},
};

TEST(DosPrograms, RunInDosBoxWithTheirFolderAsC) {
  for (const DosBoxLineCase& test : kDosBoxLines) {
    SCOPED_TRACE(test.what);
    // Declared before the fixture and so destroyed after it: the folder of the log outlives the
    // interpreter that was given its path.
    TempFolder state;
    const std::string log = state.at("tarndeck/dosbox.log");
    InterpreterFixture fixture("", kDosBox, log);
    fixture.populate(test.cFiles);
    InterpreterFixture::populateFolder(fixture.d(), test.dFiles);
    // Must be written before the lines run. No onRun is set here to write anything, so the empty
    // log expected below shows that the old text was dropped for the new run.
    state.write("tarndeck/dosbox.log", "the run before\n");

    fixture.runLines(test.lines);

    // An assertion that ends the test, because the checks below index the first call and its
    // options, which don't exist if nothing ran.
    ASSERT_EQ(fixture.runner.calls.size(), 1u) << fixture.console.output;
    const std::string folder = fixture.root() + "/" + test.mounted;
    // The order of the -c commands matters. C is unmounted first, since DOSBox refuses to mount a
    // letter that is already in use, for instance by its configuration. The mount's folder is
    // quoted for names with blanks, such as "My DOS Games", and the closing exit ends DOSBox once
    // the program is done.
    EXPECT_EQ(fixture.runner.calls[0].argv,
              (std::vector<std::string>{kDosBox, "-c", "mount -u c", "-c", "mount c \"" + folder + "\"", "-c",
                                        "c:", "-c", test.programLine, "-c", "exit"}));
    EXPECT_EQ(fixture.runner.options[0].outputFile, log);
    EXPECT_EQ(fixture.runner.options[0].errorFile, log);
    EXPECT_EQ(state.read("tarndeck/dosbox.log"), "");
    EXPECT_EQ(fixture.console.output, "");
    EXPECT_TRUE(fixture.interpreter.takeCommandsNotRun().messages.empty());
  }
}

// Without a place for the log DOSBox's messages stay on the terminal; when
// DOSBox draws the game there, only its standard error goes to the log,
// what it gave up with is not seen in it, and the screen is cleared after
// it of the banner it printed before its picture. Without a display it is
// not started: one line says why and names SDL_VIDEODRIVER and the log.
TEST(DosPrograms, DosBoxOutputGoesToTheLogUnlessItIsThePicture) {
  using dos_runner::Screen;
  struct Case {
    const char* what;
    bool withLog;
    Screen screen;
    bool started;
    bool outputInLog;
    bool errorInLog;
    // Expected number of times the console was cleared during the whole case.
    int clearsAfter;
    // Expected number of messages. It is 1 in the first row because the error line in the log is
    // found after the run, and 1 in the last because the refusal itself counts as a command not
    // run.
    std::size_t notRun;
  };
  const Case cases[] = {
      {"a log", true, Screen::kWindow, true, true, true, 0, 1},
      {"no log", false, Screen::kWindow, true, false, false, 0, 0},
      {"drawn in the terminal", true, Screen::kTerminal, true, false, true, 1, 0},
      {"no display", true, Screen::kNone, false, false, false, 0, 1},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    TempFolder state;
    const std::string log = state.at("dosbox.log");
    InterpreterFixture fixture("", kDosBox, test.withLog ? log : "", test.screen);
    fixture.populate({"W.EXE"});
    // Plays a DOSBox that gave up: the run returns 0, so just the text in the log tells of the
    // failure. The text is also written in the row drawn in the terminal, where the expected count
    // of 0 shows that it is not taken from the log there.
    fixture.runner.onRun = [&](const std::vector<std::string>&, const std::string&) {
      if (test.withLog) WriteFile(log, "Exit to error: Can't init SDL\n");
      return 0;
    };
    fixture.runLines({"w"});
    ASSERT_EQ(fixture.runner.options.size(), test.started ? 1u : 0u);
    if (test.started) {
      EXPECT_EQ(fixture.runner.options[0].outputFile, test.outputInLog ? log : "");
      EXPECT_EQ(fixture.runner.options[0].errorFile, test.errorInLog ? log : "");
    }
    EXPECT_EQ(fixture.console.clears, test.clearsAfter);
    // Kept in a variable because taking the messages empties them; a second call would return
    // none.
    const CommandInterpreter::NotRun notRun = fixture.interpreter.takeCommandsNotRun();
    ASSERT_EQ(notRun.messages.size(), test.notRun);
    if (test.screen == Screen::kNone) {
      const std::string line = "W.EXE in " + fixture.c() + ": " + dos_runner::NoDisplayRefusal(log);
      EXPECT_EQ(notRun.messages, std::vector<std::string>{line});
      EXPECT_EQ(fixture.console.output, line + "\r\n");
      EXPECT_NE(line.find("SDL_VIDEODRIVER"), std::string::npos);
      EXPECT_NE(line.find(log), std::string::npos);
    }
  }
}

// Starts with a slash because it is appended directly to the folder's path.
const std::string kLog = "/dosbox.log";  // below the case's own temporary folder

struct NotRunCase {
  const char* what;
  std::string dosRunner;
  std::string dosBox;
  // Empty means that the program starts and onRun is reached.
  std::string notStarted;  // what the process runner answers
  std::string dosBoxSays;  // what "DOSBox" writes into its log
  std::vector<std::string> lines;
  std::vector<std::string> messages;  // "LOG" stands for the log's path, "in C" for the C: folder
  // False once something later has wiped or covered the message, here a cls or a started program;
  // echo leaves it true. It is also true when there is no message at all.
  bool stillShown;
};

const NotRunCase kNotRunCases[] = {
    {"a command that is not found", "", "", "", "", {"nosuch x"}, {"Bad command or file name"}, true},
    {"a DOS program without a runner",
     "",
     "",
     "",
     "",
     {"game"},
     {"GAME.EXE in C is a DOS program; install dosbox or set TARNDECK_DOS_RUNNER."},
     true},
    {"DOSBox that does not start",
     "",
     kDosBox,
     "cannot run /usr/bin/dosbox: No such file or directory",
     "",
     {"game"},
     {"GAME.EXE in C: cannot run /usr/bin/dosbox: No such file or directory"},
     true},
    {"a runner of the user's that does not start",
     "my-runner",
     "",
     "cannot run my-runner: Permission denied",
     "",
     {"game"},
     {"GAME.EXE in C: cannot run my-runner: Permission denied"},
     true},
    {"a host program that does not start",
     "",
     "",
     "cannot run /x/tool: Exec format error",
     "",
     {"tool"},
     {"tool in C: cannot run /x/tool: Exec format error"},
     true},
    {"DOSBox that gave up",
     "",
     kDosBox,
     "",
     "DOSBox version 0.74-3\nExit to error: Can't init SDL\n",
     {"game"},
     {"GAME.EXE in C: DOSBox stopped: Can't init SDL (its messages are in LOG)"},
     true},
    {"a program DOSBox refuses",
     "",
     kDosBox,
     "",
     "",
     {"game |more"},
     {"GAME.EXE in C: DOSBox would take the <, > or | in the arguments for a redirection; put it in double quotes"},
     true},
    {"a game that ran and failed is no command not run", "", kDosBox, "", "", {"game", "tool"}, {}, true},
    {"each one, oldest first",
     "",
     "",
     "",
     "",
     {"nosuch", "game"},
     {"Bad command or file name", "GAME.EXE in C is a DOS program; install dosbox or set TARNDECK_DOS_RUNNER."},
     true},
    {"cls after it", "", "", "", "", {"nosuch", "cls"}, {"Bad command or file name"}, false},
    {"cls before it", "", "", "", "", {"cls", "nosuch"}, {"Bad command or file name"}, true},
    {"a program after it", "", kDosBox, "", "", {"nosuch", "game"}, {"Bad command or file name"}, false},
    {"a program before it", "", kDosBox, "", "", {"game", "nosuch"}, {"Bad command or file name"}, true},
    {"echo after it leaves it on the screen",
     "",
     "",
     "",
     "",
     {"nosuch", "echo more"},
     {"Bad command or file name"},
     true},
};

TEST(CommandsNotRun, AreSaidAndKeptForTheCaller) {
  for (const NotRunCase& test : kNotRunCases) {
    SCOPED_TRACE(test.what);
    TempFolder state;
    const std::string log = state.path() + kLog;
    InterpreterFixture fixture(test.dosRunner, test.dosBox, log);
    // The asterisk is not part of the name: the cases type the program, and see it reported, as
    // "tool".
    fixture.populate({"GAME.EXE", "*tool"});
    fixture.runner.notStarted = test.notStarted;
    fixture.runner.onRun = [&](const std::vector<std::string>&, const std::string&) {
      // Relies on the runner having recorded the options of the current run before it calls onRun,
      // so the last entry is the one being run. With no text to write, the log is left alone.
      if (!test.dosBoxSays.empty()) WriteFile(fixture.runner.options.back().outputFile, test.dosBoxSays);
      // A failing exit status alone must not produce a message, as the case with "game" and "tool"
      // and no expected messages checks.
      return 3;
    };

    fixture.runLines(test.lines);

    std::vector<std::string> expected;
    std::string shown;
    // A copy, as the placeholders are replaced in it while the table stays constant.
    for (std::string message : test.messages) {
      if (std::size_t at = message.find("LOG"); at != std::string::npos) message.replace(at, 3, log);
      // The drive letter is the fifth character of " in C", hence the offset of 4: in "GAME.EXE in
      // C is" the match is at 8 and the letter at 12.
      if (std::size_t at = message.find(" in C"); at != std::string::npos) message.replace(at + 4, 1, fixture.c());
      expected.push_back(message);
      shown += message + "\r\n";
    }
    CommandInterpreter::NotRun notRun = fixture.interpreter.takeCommandsNotRun();
    EXPECT_EQ(notRun.messages, expected);
    EXPECT_EQ(notRun.stillShown, test.stillShown);
    // The messages are joined, so they must stand in the output next to each other and in order.
    // The text is still found after a cls, so this checks what was written, not what is visible.
    // With no expected messages the search is for an empty string and succeeds trivially.
    EXPECT_NE(fixture.console.output.find(shown), std::string::npos) << fixture.console.output;
    // Taken once: the next batch starts with none.
    EXPECT_TRUE(fixture.interpreter.takeCommandsNotRun().messages.empty());
    EXPECT_TRUE(fixture.interpreter.takeCommandsNotRun().stillShown);
  }
}

}  // namespace
}  // namespace td::interpreter_test

namespace td::interpreter_test {
namespace {

// The reason kept beside each message names what could not be run and the
// host folder it was looked for in ({C} and {D} stand for the drives'
// folders).
TEST(CommandsNotRun, ReasonsNameTheCommandAndItsFolder) {
  // A reason holds the command word as typed, without its arguments: "wolf3d -x" is reported as
  // "wolf3d". For a letter with no drive, such as X:, there is no host folder to name, so the
  // typed folder stays.
  const struct {
    const char* what;
    std::string dosBox;
    std::string notStarted;
    std::vector<std::string> lines;
    std::string reason;
  } cases[] = {
      {"not found in the current folder", "", "", {"cd games", "wolf3d -x"}, "wolf3d: no such program in {C}/GAMES"},
      {"a path in the command word", "", "", {"D:\\GAMES\\NOPE"}, "D:\\GAMES\\NOPE: no such program in {D}/GAMES"},
      {"a path on no drive", "", "", {"X:\\TOOLS\\RUN"}, "X:\\TOOLS\\RUN: no such program in X:\\TOOLS"},
      {"a DOS program without a runner",
       "",
       "",
       {"cd games", "game"},
       "GAME.EXE in {C}/GAMES is a DOS program; install dosbox or set TARNDECK_DOS_RUNNER."},
      {"DOSBox that does not start",
       kDosBox,
       "cannot run /usr/bin/dosbox: No such file or directory",
       {"games\\game"},
       "GAME.EXE in {C}/GAMES: cannot run /usr/bin/dosbox: No such file or directory"},
      {"a host program that does not start",
       "",
       "cannot run it: Exec format error",
       {"tool"},
       "tool in {C}: cannot run it: Exec format error"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    InterpreterFixture fixture("", test.dosBox);
    fixture.populate({"GAMES/", "GAMES/GAME.EXE", "*tool"});
    // The folder has to exist on D: because the reason for "D:\\GAMES\\NOPE" is expected to name
    // it as a host path; the file itself is missing.
    fs::create_directories(fixture.d() + "/GAMES");
    fixture.runner.notStarted = test.notStarted;
    fixture.runLines(test.lines);
    std::string reason = test.reason;
    // The first pair spells out its type so that the list's element type can be deduced; the
    // second is converted to it. Both marks are three characters long, which is the length
    // replaced, and just the first occurrence of each is.
    for (const auto& [mark, folder] : {std::pair{std::string("{C}"), fixture.c()}, {"{D}", fixture.d()}})
      if (std::size_t at = reason.find(mark); at != std::string::npos) reason.replace(at, 3, folder);
    EXPECT_EQ(fixture.interpreter.takeCommandsNotRun().reasons, std::vector<std::string>{reason});
  }
  // A batch file started directly, not through a command line, leaves a reason too. The new
  // fixture has no reasons left from the table's cases.
  InterpreterFixture fixture;
  fixture.interpreter.runBatch("NOPE.BAT", {});
  EXPECT_EQ(fixture.interpreter.takeCommandsNotRun().reasons,
            std::vector<std::string>{"NOPE.BAT: no such batch file in " + fixture.c()});
}

}  // namespace
}  // namespace td::interpreter_test
