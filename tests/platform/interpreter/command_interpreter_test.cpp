/*
 * Runs command lines and whole batch files through the interpreter against a temporary disk, a
 * scripted console and a runner that records program calls, and compares what can be seen from
 * outside: console text, files, current folder, error level and the programs asked for. Most
 * behaviour sits in tables of cases, each run in a fixture of its own, so a case has to set up its
 * files and keys itself. The last test reads the settings from the process environment and puts
 * back each variable it changes.
 */
#include "platform/interpreter/command_interpreter.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

#include "platform/interpreter/interpreter_fixture.h"

namespace td::interpreter_test {
namespace {

// Checks the files below C:\ against "name" or "name=contents" entries.
void ExpectFiles(InterpreterFixture& fixture, const std::vector<std::string>& expected) {
  // The snapshot is taken once, after the lines have run; the contents and the set of names are
  // both checked against it.
  std::map<std::string, std::string> actual = Snapshot(fixture.c());
  std::set<std::string> expectedNames;
  for (const std::string& entry : expected) {
    // An entry without an equals sign gives npos, so substr takes all of it as the name and the
    // file is checked for being there, not for what it holds.
    std::size_t equals = entry.find('=');
    std::string name = entry.substr(0, equals);
    expectedNames.insert(name);
    // The count must come before the index below: operator[] on a map adds a missing name, which
    // would then turn up among the names compared at the end and hide that the file is not there.
    if (equals != std::string::npos && actual.count(name) != 0) {
      EXPECT_EQ(actual[name], entry.substr(equals + 1)) << "contents of " << name;
    }
  }
  std::vector<std::string> names = Names(actual);
  // Comparing whole sets fails on a file too many as well as on one too few, so a case has to list
  // the untouched files and folders too.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), expectedNames);
}

struct LineCase {
  const char* what;  // the DOS behaviour the case pins
  std::vector<std::string> files;
  std::vector<std::string> lines;
  // A command that asks takes these in order, and the test fails if one is left over, so a row
  // must give exactly as many as its commands read.
  std::vector<KeyCode> keys;
  std::string output;
  std::vector<std::string> after;  // files below C:\ afterwards
  // Rows that stay in the root can leave this and the next field out; a row that expects a cleared
  // screen has to spell out the folder to reach the count.
  std::string folder = "C:\\";     // current drive and folder afterwards
  int clears = 0;
};

// There is no line end after the question because the answer is shown behind it: a row that
// presses n expects this text followed by n and CR LF.
const std::string kDeleteAll = "All files in directory will be deleted!\r\nAre you sure (Y/N)?";

const LineCase kLineCases[] = {
    // cd and drive lines
    {"cd takes the rest of the line as one path, any case",
     {"My Games/"},
     {"cd my games", "cd"},
     {},
     "C:\\My Games\r\n",
     {"My Games/"},
     "C:\\My Games"},
    {"cd strips surrounding quotes", {"My Games/"}, {"cd \"My Games\""}, {}, "", {"My Games/"}, "C:\\My Games"},
    {"cd ..\\ goes to the parent",
     {"GAMES/WOLF3D/"},
     {"cd games\\wolf3d", "cd ..\\"},
     {},
     "",
     {"GAMES/", "GAMES/WOLF3D/"},
     "C:\\GAMES"},
    {"cd.. needs no blank",
     {"GAMES/WOLF3D/"},
     {"CD GAMES\\WOLF3D", "cd.."},
     {},
     "",
     {"GAMES/", "GAMES/WOLF3D/"},
     "C:\\GAMES"},
    {"cd\\ goes to the root", {"GAMES/"}, {"chdir games", "cd\\"}, {}, "", {"GAMES/"}, "C:\\"},
    {"cd to a missing folder", {}, {"cd nowhere"}, {}, "Invalid directory\r\n", {}, "C:\\"},
    {"cd X: shows that drive's folder", {}, {"cd d:"}, {}, "D:\\\r\n", {}, "C:\\"},
    {"a drive line changes the drive", {}, {"d:", "cd"}, {}, "D:\\\r\n", {}, "D:\\"},
    {"a drive that does not exist", {}, {"Q:"}, {}, "Invalid drive\r\n", {}, "C:\\"},
    // ren
    {"ren one file", {"a.txt"}, {"ren A.TXT b.txt"}, {}, "", {"b.txt=a.txt"}},
    {"ren onto an existing name keeps both",
     {"a.txt", "b.txt"},
     {"rename a.txt b.txt"},
     {},
     "Duplicate file name or file not found\r\n",
     {"a.txt=a.txt", "b.txt=b.txt"}},
    {"ren of a missing file", {}, {"ren x.txt y.txt"}, {}, "Duplicate file name or file not found\r\n", {}},
    {"ren with one name", {"a.txt"}, {"ren a.txt"}, {}, "Required parameter missing\r\n", {"a.txt"}},
    {"ren ?A???A* moves MAPHEAD and GAMEMAPS together",
     {"MAPHEAD.WL6", "GAMEMAPS.WL6", "VSWAP.WL6", "AUDIOT.WL6", "MAPHEAD.B01"},
     {"ren ?A???A*.WL6 ?A???A*.ORG"},
     {},
     "",
     {"AUDIOT.WL6", "GAMEMAPS.ORG=GAMEMAPS.WL6", "MAPHEAD.B01", "MAPHEAD.ORG=MAPHEAD.WL6", "VSWAP.WL6"}},
    {"ren keeps lower-case names lower case",
     {"maphead.wl6", "gamemaps.wl6"},
     {"ren ?A???A*.WL6 ?A???A*.ORG"},
     {},
     "",
     {"gamemaps.org", "maphead.org"}},
    // del
    {"del one file", {"temp.txt", "keep.txt"}, {"del TEMP.TXT"}, {}, "", {"keep.txt"}},
    {"del of a missing file", {}, {"del x.txt"}, {}, "File not found\r\n", {}},
    {"erase with wildcards", {"a.tmp", "b.tmp", "c.txt"}, {"erase *.tmp"}, {}, "", {"c.txt"}},
    {"del *.* asks and N keeps the files", {"a", "b"}, {"del *.*"}, {'n'}, kDeleteAll + "n\r\n", {"a", "b"}},
    {"del *.* asks and Y deletes the files only",
     {"a", "b", "sub/"},
     {"del *.*"},
     {'Y'},
     kDeleteAll + "Y\r\n",
     {"sub/"}},
    // echo
    {"echo prints the rest of the line", {}, {"echo hello  world"}, {}, "hello  world\r\n", {}},
    {"echo. prints an empty line", {}, {"echo."}, {}, "\r\n", {}},
    {"echo alone shows the state",
     {},
     {"echo", "echo off", "echo", "ECHO ON", "echo"},
     {},
     "ECHO is on\r\nECHO is off\r\nECHO is on\r\n",
     {}},
    {"@ before a command", {}, {"@echo hi"}, {}, "hi\r\n", {}},
    {"shell characters are plain text", {}, {"echo $HOME ; `id` | $(x) &"}, {}, "$HOME ; `id` | $(x) &\r\n", {}},
    // redirection
    {"> writes a command's output into a file", {}, {"echo hi>out.txt"}, {}, "", {"out.txt=hi\r\n"}},
    {">> appends",
     {"log.txt=old\r\n"},
     {"echo one >> log.txt", "echo two>>log.txt"},
     {},
     "",
     {"log.txt=old\r\none \r\ntwo\r\n"}},
    {"> replaces what the file held", {"out.txt=long old text"}, {"echo new > out.txt"}, {}, "", {"out.txt=new \r\n"}},
    {"pause > file waits for a key and writes the prompt to the file",
     {},
     {"pause > temp.txt"},
     {'x'},
     "",
     {"temp.txt=Press any key to continue . . .\r\n"}},
    {"> into a missing folder", {}, {"echo x > nofolder\\f.txt"}, {}, "File creation error\r\n", {}},
    {"> inside double quotes is text", {}, {"echo \"a>b\""}, {}, "\"a>b\"\r\n", {}},
    // pause, cls, mode, rem
    {"pause", {}, {"pause"}, {' '}, "Press any key to continue . . .\r\n", {}},
    {"mode, rem and cls", {}, {"mode 80,25", "rem anything > f.txt", "cls"}, {}, "", {}, "C:\\", 1},
    // choice
    {"choice shows the keys and takes one, ignoring case",
     {},
     {"choice /c:yn Go on", "if errorlevel 2 echo two", "if not errorlevel 3 echo below3"},
     {'n'},
     "Go on [Y,N]?N\r\ntwo\r\nbelow3\r\n",
     {}},
    {"choice without /c offers Y and N", {}, {"choice"}, {'y'}, "[Y,N]?Y\r\n", {}},
    {"choice waits past keys that are not choices", {}, {"choice /c:ab /n"}, {'x', -72, 'B'}, "B\r\n", {}},
    {"choice takes the default when the time runs out",
     {},
     {"choice /c:ab /t:b,3 pick", "if errorlevel 2 echo two"},
     {},
     "pick [A,B]?B\r\ntwo\r\n",
     {}},
    {"choice with Esc as the only key, pressed",
     {},
     {"choice /c\x1b /t:\x1b,5 /n ", "if errorlevel 1 echo one"},
     {27},
     "one\r\n",
     {}},
    {"choice with Esc as the only key, timed out", {}, {"choice /c\x1b /t:\x1b,5 /n "}, {0}, "", {}},
    {"choice with a default that is no choice",
     {},
     {"choice /c:ab /t:c,2"},
     {},
     "CHOICE: time-out default not in the choices\r\n",
     {}},
    // if
    {"if exist with a quoted name", {"a b.txt"}, {"if exist \"A B.TXT\" echo yes"}, {}, "yes\r\n", {"a b.txt"}},
    {"if not exist",
     {},
     {"if not exist nofile echo no", "if not exist \"no file\" echo none"},
     {},
     "no\r\nnone\r\n",
     {}},
    {"if exist with wildcards",
     {"maphead.wl6"},
     {"if exist ?A???A*.WL6 echo map", "if exist *.xyz echo none"},
     {},
     "map\r\n",
     {"maphead.wl6"}},
    {"if exist sees files, and folders only as DIR\\NUL",
     {"sub/"},
     {"if exist sub\\nul echo folder", "if exist sub echo file"},
     {},
     "folder\r\n",
     {"sub/"}},
    {"if compares strings exactly, quotes kept",
     {},
     {"if \"x\"==\"x\" echo same", "if \"X\"==\"x\" echo case", "if not \"a\"==\"b\" echo differ",
      "if \"\"==\"recover\" echo wrong", "if x==\"x\" echo quotes"},
     {},
     "same\r\ndiffer\r\n",
     {}},
    {"if with a malformed condition",
     {},
     {"if ==x echo a", "if exist", "if a==a"},
     {},
     "Syntax error\r\nSyntax error\r\nSyntax error\r\n",
     {}},
    {"if inside if", {"a"}, {"if exist a if not exist b echo both"}, {}, "both\r\n", {"a"}},
    {"a false if leaves the redirection alone",
     {},
     {"if exist nofile echo x > made.txt", "if not exist nofile echo y > made.txt"},
     {},
     "",
     {"made.txt=y \r\n"}},
    // others
    {"a command that is not found", {}, {"nosuch arg"}, {}, "Bad command or file name\r\n", {}},
    {"a file without exec permission is no program",
     {"readme"},
     {"readme"},
     {},
     "Bad command or file name\r\n",
     {"readme"}},
    {"a folder is no program", {"sub/"}, {"sub"}, {}, "Bad command or file name\r\n", {"sub/"}},
    {"goto and exit at the prompt do nothing", {}, {"goto x", "exit", "echo still"}, {}, "still\r\n", {}},
};

TEST(CommandInterpreterLines, EachCommandBehavesAsInDos) {
  for (const LineCase& test : kLineCases) {
    SCOPED_TRACE(test.what);
    // A new fixture for each row keeps the current folder, the echo state and the error level of
    // one row from reaching the next.
    InterpreterFixture fixture;
    fixture.populate(test.files);
    fixture.console.keys.assign(test.keys.begin(), test.keys.end());
    fixture.runLines(test.lines);
    EXPECT_EQ(fixture.console.output, test.output);
    ExpectFiles(fixture, test.after);
    EXPECT_EQ(fixture.currentFolder(), test.folder);
    // Output alone would not show that a command stopped asking for its key, so the queue is
    // checked too.
    EXPECT_TRUE(fixture.console.keys.empty()) << "keys left unread";
    EXPECT_EQ(fixture.console.clears, test.clears);
    // No row here may reach the runner, also not those that name a folder or a file without exec
    // permission.
    EXPECT_TRUE(fixture.runner.calls.empty());
  }
}

// The key list and the default are the Esc character itself, written straight after /c without a
// colon. No key is scripted, so the console has to be asked to wait, and the 5 seconds of the
// switch must arrive there as 5000 milliseconds.
TEST(CommandInterpreterLines, ChoiceTimeOutAsksForTheGivenSeconds) {
  InterpreterFixture fixture;
  fixture.runLines({"choice /c\x1b /t:\x1b,5 /n "});
  EXPECT_EQ(fixture.console.waits, std::vector<int>{5000});
}

TEST(CommandInterpreterLines, AddedBuiltinsComeFirstAndIgnoreCase) {
  InterpreterFixture fixture;
  fixture.populate({"*recover"});  // a program of that name must not run
  std::vector<std::string> seen;
  // The callback writes through the interpreter it is handed and not to the console directly,
  // which is what lets a redirection on the line catch its text.
  fixture.interpreter.addBuiltin("recover", [&](CommandInterpreter& interpreter, const std::string& arguments) {
    seen.push_back(arguments);
    interpreter.write("recovering\r\n");
  });
  fixture.runLines({"RECOVER C:\\GAMES\\WOLF3D", "recover  x y ", "Recover > log.txt"});
  // The arguments come without the blanks around them but with those inside, and the redirection
  // is already gone: the third line leaves an empty string.
  EXPECT_EQ(seen, (std::vector<std::string>{"C:\\GAMES\\WOLF3D", "x y", ""}));
  // Three calls but two lines on the console, as the text of the third went into log.txt.
  EXPECT_EQ(fixture.console.output, "recovering\r\nrecovering\r\n");
  EXPECT_EQ(ReadFile(fixture.c() + "/log.txt"), "recovering\r\n");
  EXPECT_TRUE(fixture.runner.calls.empty());
}

// --- batch files -----------------------------------------------------------

struct BatchCase {
  // SCOPED_TRACE prints this with a failure; it is what tells the rows apart, since nearly all of
  // them run T.BAT or A.BAT.
  const char* what;
  std::vector<std::string> files;  // "T.BAT=..." and friends
  std::string batch;               // run with runBatch
  // These become %1 and up, while %0 is the batch name as it was given to runBatch.
  std::vector<std::string> arguments;
  std::string output;
  // Most rows end where they began, so this is given only by a row that moves and stays there.
  std::string folder = "C:\\";
};

// A file's name ends at the first equals sign, so the == of an if can stand in the contents. In
// the row for call, A.BAT runs with y and calls b.bat with x: B sees x as its %1, and A finds y
// again afterwards. B.BAT has no echo off of its own, yet its line is not shown, so the echo state
// passes down to it. The row that calls itself must end with a message instead of recursing on.
const BatchCase kBatchCases[] = {
    {"labels with a blank after the colon, any case",
     {"T.BAT=@echo off\r\ngoto recover\r\necho skipped\r\n: recover\r\necho found\r\ngoto END\r\n"
      "echo skipped\r\n:end\r\necho done\r\n"},
     "T.BAT",
     {},
     "found\r\ndone\r\n"},
    {"goto a missing label reports it and ends the batch",
     {"T.BAT=@echo off\r\necho a\r\ngoto nowhere\r\necho b\r\n"},
     "T.BAT",
     {},
     "a\r\nLabel not found\r\n"},
    {"%1 and %% are substituted",
     {"T.BAT=@echo off\r\nif \"%1\"==\"recover\" goto r\r\necho normal %0\r\ngoto end\r\n:r\r\n"
      "echo recovering %1 %2 100%%\r\n:end\r\n"},
     "T.BAT",
     {"recover", "x"},
     "recovering recover x 100%\r\n"},
    {"a missing %1 is empty",
     {"T.BAT=@echo off\r\nif \"%1\"==\"recover\" goto r\r\necho normal %0 [%1]\r\ngoto end\r\n:r\r\n"
      "echo recovering\r\n:end\r\n"},
     "T.BAT",
     {},
     "normal T.BAT []\r\n"},
    {"with echo on each line is shown after the prompt",
     {"sub/", "sub/T.BAT=echo hi\r\n@echo off\r\necho there\r\n"},
     "sub\\T.BAT",
     {},
     "C:\\>echo hi\r\nhi\r\nthere\r\n"},
    {"exit ends the batch", {"T.BAT=@echo off\r\necho a\r\nexit\r\necho b\r\n"}, "T.BAT", {}, "a\r\n"},
    {"LF line ends, and Ctrl-Z ends the text",
     {"T.BAT=@echo off\necho a\necho b\x1a\r\necho c\r\n"},
     "T.BAT",
     {},
     "a\r\nb\r\n"},
    {"blank lines in a batch open no shell", {"T.BAT=@echo off\r\n\r\n   \r\necho a\r\n"}, "T.BAT", {}, "a\r\n"},
    {"call runs a batch and comes back",
     {"A.BAT=@echo off\r\necho in a\r\ncall b.bat x\r\necho back %1\r\n", "B.BAT=echo in b %1\r\n"},
     "A.BAT",
     {"y"},
     "in a\r\nin b x\r\nback y\r\n"},
    {"a batch started without call does not come back",
     {"A.BAT=@echo off\r\necho in a\r\nb x\r\necho back\r\n", "B.BAT=echo in b %1\r\n"},
     "A.BAT",
     {},
     "in a\r\nin b x\r\n"},
    {"a batch calling itself ends", {"A.BAT=@call a.bat\r\n"}, "A.BAT", {}, "Batch files nested too deeply\r\n"},
    {"drive lines and cd inside a batch",
     {"T.BAT=@echo off\r\nd:\r\ncd\r\nc:\r\ncd\r\n"},
     "T.BAT",
     {},
     "D:\\\r\nC:\\\r\n"},
    {"a batch file that is not there", {}, "NONE.BAT", {}, "Batch file missing\r\n"},
};

TEST(CommandInterpreterBatch, BatchLanguageBehavesAsInDos) {
  for (const BatchCase& test : kBatchCases) {
    SCOPED_TRACE(test.what);
    InterpreterFixture fixture;
    fixture.populate(test.files);
    // The batch is started directly and not typed, so the one prompt text that can show up is that
    // of lines inside the batch while echo is on.
    fixture.interpreter.runBatch(test.batch, test.arguments);
    EXPECT_EQ(fixture.console.output, test.output);
    EXPECT_EQ(fixture.currentFolder(), test.folder);
    // Most of the batches turn echo off and some end early, by exit or a missing label; the state
    // must come back on each of these ways out.
    EXPECT_TRUE(fixture.interpreter.echoOn()) << "echo state comes back after the batch";
  }
}

// A wrapper batch in a folder of programs stands in for a program: the
// batch that names it without CALL goes on after it, with the arguments
// it gave; a batch elsewhere on PATH still takes the caller's place.
TEST(CommandInterpreterBatch, ABatchInAProgramFolderComesBackAsAProgramWould) {
  // Both rows use the same two batch files and differ only in how the wrapper's folder is made
  // known, so the line after can come from nothing else.
  const struct {
    const char* what;
    bool programFolder;
    std::string output;
  } cases[] = {
      {"in a folder of programs", true, "before\r\nwrapped x y\r\nafter\r\n"},
      {"elsewhere on PATH", false, "before\r\nwrapped x y\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    InterpreterFixture fixture;
    // The folder lies beside the one that serves as C:, so the wrapper cannot be found in the
    // current folder first.
    const std::string wrappers = fixture.root() + "/wrappers";
    InterpreterFixture::populateFolder(wrappers, {"TDWL6.BAT=@echo off\r\necho wrapped %1 %2\r\n"});
    fixture.populate({"RUN.BAT=@echo off\r\necho before\r\ntdwl6 x y\r\necho after\r\n"});
    // The search path is fixed when an interpreter is built, so the test builds its own instead of
    // using the fixture's. It shares the fixture's disk, runner and console, and its output is
    // read from there.
    InterpreterSettings settings;
    settings.path = {fixture.bin()};
    if (!c.programFolder) settings.path.push_back(wrappers);
    CommandInterpreter interpreter(fixture.disk(), fixture.runner, fixture.console, settings, fixture.clock);
    // In this row the folder is not in settings.path: adding it here must be enough for tdwl6 to
    // be found.
    if (c.programFolder) interpreter.addProgramBatchFolder(wrappers);
    interpreter.runBatch("RUN.BAT", {});
    EXPECT_EQ(fixture.console.output, c.output);
  }
}

TEST(CommandInterpreterBatch, ABatchTypedAtThePromptRunsWithItsArguments) {
  InterpreterFixture fixture;
  fixture.populate({"GO.BAT=@echo off\r\necho %0 %1 %2\r\n"});
  fixture.runLines({"go \"a b\" c", "echo after"});
  // %0 is the word as typed, go and not GO.BAT, and %1 keeps its quotes. The second line shows
  // that the prompt goes on after a batch started without call.
  EXPECT_EQ(fixture.console.output, "go \"a b\" c\r\nafter\r\n");
}

// A ren that finds its files but cannot move one sends the batch on to the
// label it was given, once and only downwards; a ren that finds nothing,
// or a label above, skips nothing.
TEST(CommandInterpreterBatch, AFailedRenSkipsToTheGivenLabelFurtherDown) {
  struct Case {
    const char* what;
    std::vector<std::string> files;
    std::string output;
    // What failedRenameError has to give after the run; 0 when no ren failed.
    int error;
  };
  // The label stands twice on purpose of the test: once above the first ren and once below it. A
  // jump to the upper one would run the ren again, so only the lower may be taken. The file GO
  // decides whether the first ren runs at all.
  const std::string batch =
      "@echo off\r\n: restore\r\nif exist GO ren a.* *.org\r\necho swapped\r\nren a.org a.txt\r\n"
      "echo played\r\n: Restore\r\necho restoring\r\n";
  // In the first row a.txt cannot become a.org because that name is taken, so swapped and played
  // are skipped. In the last row a.txt becomes a.org and then a.txt again, and every echo is
  // reached.
  const std::vector<Case> cases = {
      {"a name taken", {"GO", "a.txt", "a.org"}, "Duplicate file name or file not found\r\nrestoring\r\n", 58},
      {"nothing to move", {"a.org"}, "swapped\r\nplayed\r\nrestoring\r\n", 0},
      {"all moved", {"GO", "a.txt"}, "swapped\r\nplayed\r\nrestoring\r\n", 0},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    InterpreterFixture fixture;
    std::vector<std::string> files = test.files;
    files.push_back("T.BAT=" + batch);
    fixture.populate(files);
    // The label has to be given before the batch starts, and it is matched in any case: RESTORE
    // finds Restore.
    fixture.interpreter.skipToOnFailedRename("RESTORE");
    fixture.interpreter.runBatch("T.BAT", {});
    EXPECT_EQ(fixture.console.output, test.output);
    EXPECT_EQ(fixture.interpreter.failedRenameError(), test.error);
  }
}

// --- programs ----------------------------------------------------------------

TEST(CommandInterpreterPrograms, HostProgramsGetTheirArgumentsLiterally) {
  InterpreterFixture fixture;
  fixture.populate({"*tool", "sub/f.txt"});
  // The line mixes characters a host shell would act on with DOS paths. The former must pass
  // untouched; C:\SUB\F.TXT becomes the host path in the spelling on disk, and new\n.txt, which
  // does not exist, is still turned into a path below the current folder. /s stays a switch.
  fixture.runLines({"cd sub", "..\\TOOL a;b $HOME |x `id` $(id) \"two words\" C:\\SUB\\F.TXT new\\n.txt /s %PATH%"});
  ASSERT_EQ(fixture.runner.calls.size(), 1u);
  const std::string c = fixture.c();
  EXPECT_EQ(fixture.runner.calls[0].argv,
            (std::vector<std::string>{c + "/tool", "a;b", "$HOME", "|x", "`id`", "$(id)", "two words", c + "/sub/f.txt",
                                      c + "/sub/new/n.txt", "/s", "%PATH%"}));
  EXPECT_EQ(fixture.runner.calls[0].workingDirectory, c + "/sub");
  // The terminal is lent to the program and taken back once for the one call; a count that differs
  // would leave the screen with the wrong owner.
  EXPECT_EQ(fixture.console.handOvers, 1);
  EXPECT_EQ(fixture.console.takeBacks, 1);
  EXPECT_EQ(fixture.console.output, "");
}

TEST(CommandInterpreterPrograms, BareNamesOfFilesInTheFolderReachProgramsAsSpeltOnDisk) {
  InterpreterFixture fixture;
  fixture.populate({"*tool", "readme.a01", "Notes.Txt", "README"});
  // Each word tries one rule: two names in another case than on disk, one with the trailing dot
  // DOS allows for a name without extension, one that matches no file and one switch. The last two
  // must arrive as typed.
  fixture.runLines({"tool README.A01 notes.txt README. missing.txt -v"});
  ASSERT_EQ(fixture.runner.calls.size(), 1u);
  EXPECT_EQ(fixture.runner.calls[0].argv, (std::vector<std::string>{fixture.c() + "/tool", "readme.a01", "Notes.Txt",
                                                                    "README", "missing.txt", "-v"}));
}

// Each row makes the files that compete for one command word, here and on PATH, and says which one
// wins. A leading * marks a file the host can execute.
struct LookupCase {
  const char* what;
  std::vector<std::string> files;      // below C:\ ...
  std::vector<std::string> pathFiles;  // ... and in the PATH folder
  std::string line;
  std::string program;  // argv[0] below the temporary folder, or empty
  std::string output;
};

// Begins with a blank because the program's name, spelt as on disk, goes in front of it.
const std::string kDosMessage = " is a DOS program; install dosbox or set TARNDECK_DOS_RUNNER.\r\n";

// The first four rows take the front runner away one at a time: prog, then prog.com, then
// Prog.Exe, then prog.bat. A .COM or .EXE counts as found even though no runner is set, so the
// search stops there with the message and does not fall through to the batch.
const LookupCase kLookupCases[] = {
    {"the name as given comes first", {"*prog", "prog.com", "prog.bat"}, {}, "prog", "c/prog", ""},
    {"then .COM", {"prog.com", "prog.exe", "prog.bat"}, {}, "PROG", "", "prog.com" + kDosMessage},
    {"then .EXE", {"Prog.Exe", "prog.bat"}, {}, "prog x", "", "Prog.Exe" + kDosMessage},
    {"then .BAT", {"prog.bat=@echo batch %1"}, {}, "prog x", "", "batch x\r\n"},
    {"names match ignoring case", {"*Tool"}, {}, "TOOL", "c/Tool", ""},
    {"a path in the command word", {"*sub/tool2"}, {}, "C:\\SUB\\TOOL2 x", "c/sub/tool2", ""},
    {"a relative path in the command word", {"*sub/tool2"}, {}, "sub\\tool2", "c/sub/tool2", ""},
    {"a quoted command word", {"*my tools/t"}, {}, "\"my tools\\t\" x", "c/my tools/t", ""},
    {"a path is not searched on PATH", {}, {"*tool2"}, "sub\\tool2", "", "Bad command or file name\r\n"},
    {"PATH after the current folder", {}, {"*hosttool"}, "hosttool", "bin/hosttool", ""},
    {"the current folder before PATH", {"*same"}, {"*same"}, "same", "c/same", ""},
    {"a .BAT on PATH", {}, {"PB.BAT=@echo path batch"}, "pb", "", "path batch\r\n"},
    {"a non-executable file on PATH is skipped", {}, {"data"}, "data", "", "Bad command or file name\r\n"},
};

TEST(CommandInterpreterPrograms, LookupFollowsDosOrder) {
  for (const LookupCase& test : kLookupCases) {
    SCOPED_TRACE(test.what);
    InterpreterFixture fixture;
    fixture.populate(test.files);
    InterpreterFixture::populateFolder(fixture.bin(), test.pathFiles);
    fixture.runLines({test.line});
    EXPECT_EQ(fixture.console.output, test.output);
    // An empty program says that nothing may be started; the output compared above then tells why.
    if (test.program.empty()) {
      EXPECT_TRUE(fixture.runner.calls.empty());
    } else {
      ASSERT_EQ(fixture.runner.calls.size(), 1u);
      EXPECT_EQ(fixture.runner.calls[0].argv[0], fixture.root() + "/" + test.program);
    }
  }
}

// TARNDECK_DOS_RUNNER gets the program's folder, its name as on disk and
// the command tail exactly, blanks and all.
TEST(CommandInterpreterPrograms, DosProgramsRunThroughTheDosRunner) {
  // The runner setting is split at its blank into two arguments, which come before the three the
  // interpreter adds.
  InterpreterFixture fixture("my-runner --fast");
  fixture.populate({"GAMES/WOLF3D/Wolf3d.Exe"});
  // The tail starts right after the command word, so both blanks before goobers and the two inside
  // the quotes must survive, and C:\x is not turned into a host path.
  fixture.runLines({"cd games\\wolf3d", "wolf3d  goobers C:\\x \"a  b\""});
  ASSERT_EQ(fixture.runner.calls.size(), 1u);
  EXPECT_EQ(fixture.runner.calls[0].argv,
            (std::vector<std::string>{"my-runner", "--fast", fixture.c() + "/GAMES/WOLF3D", "Wolf3d.Exe",
                                      "  goobers C:\\x \"a  b\""}));
  EXPECT_EQ(fixture.runner.calls[0].workingDirectory, fixture.c() + "/GAMES/WOLF3D");
  // With no redirection on the line the runner must be given no output file.
  EXPECT_EQ(fixture.runner.options[0].outputFile, "");
  EXPECT_EQ(fixture.console.output, "");
}

TEST(CommandInterpreterPrograms, AnEmptyLineOpensTheShellInTheCurrentFolder) {
  InterpreterFixture fixture;
  fixture.populate({"sub/"});
  // A line of blanks counts as empty too; the cd between the two shows that the shell follows the
  // current folder.
  fixture.runLines({"", "cd sub", "   "});
  ASSERT_EQ(fixture.runner.calls.size(), 2u);
  for (const auto& call : fixture.runner.calls) {
    EXPECT_EQ(call.argv, (std::vector<std::string>{"/bin/test-shell", "-i"}));
  }
  EXPECT_EQ(fixture.runner.calls[0].workingDirectory, fixture.c());
  EXPECT_EQ(fixture.runner.calls[1].workingDirectory, fixture.c() + "/sub");
  EXPECT_EQ(fixture.console.handOvers, 2);
  EXPECT_EQ(fixture.console.takeBacks, 2);
}

// The shell alone is greeted and finds TARNDECK=1 in its environment; the
// variable is as it was once the shell ends, and other programs do not see
// it.
TEST(CommandInterpreterPrograms, TheShellIsToldHowToGetBackAndThatTarnDeckWaits) {
  // The null entry stands for a variable that is not set, which must come back as unset and not as
  // an empty string.
  const char* const settings[] = {nullptr, "0"};
  for (const char* before : settings) {
    SCOPED_TRACE(before == nullptr ? "TARNDECK unset" : "TARNDECK=0 before");
    if (before == nullptr) {
      unsetenv("TARNDECK");
    } else {
      setenv("TARNDECK", before, 1);
    }
    InterpreterFixture fixture;
    fixture.populate({"*tool"});
    std::vector<std::string> seen;
    // The variable is read while the program is supposed to run, because it is put back before
    // runLines returns and could not be seen afterwards.
    fixture.runner.onRun = [&](const std::vector<std::string>& argv, const std::string&) {
      const char* value = std::getenv("TARNDECK");
      seen.push_back(argv[0].substr(argv[0].rfind('/') + 1) + "=" + (value ? value : "(unset)"));
      return 0;
    };
    fixture.runLines({"", "tool"});
    EXPECT_EQ(seen, (std::vector<std::string>{"test-shell=1", std::string("tool=") + (before ? before : "(unset)")}));
    // Two programs ran but there is one greeting: the tool gets none.
    EXPECT_EQ(fixture.console.output, "Type exit to return to TarnDeck.\r\n");
    const char* after = std::getenv("TARNDECK");
    EXPECT_EQ(std::string(after ? after : "(unset)"), std::string(before ? before : "(unset)"));
  }
  unsetenv("TARNDECK");
}

TEST(CommandInterpreterPrograms, RedirectionCarriesAProgramsStandardOutput) {
  InterpreterFixture fixture;
  fixture.populate({"*tool"});
  fixture.runner.onRun = [](const std::vector<std::string>&, const std::string&) {
    // The bytes go straight to descriptor 1, past any stream buffer, as a real program's would.
    // They reach the file only if the redirection holds for the descriptor itself while the
    // program runs. The size less one leaves out the closing zero.
    const char text[] = "from the program\n";
    EXPECT_EQ(::write(STDOUT_FILENO, text, sizeof text - 1), static_cast<ssize_t>(sizeof text - 1));
    return 0;
  };
  fixture.runLines({"tool > out.txt", "tool >> out.txt"});
  EXPECT_EQ(ReadFile(fixture.c() + "/out.txt"), "from the program\nfrom the program\n");
}

TEST(CommandInterpreterPrograms, ExitStatusIsTheErrorLevel) {
  InterpreterFixture fixture;
  fixture.populate({"*tool"});
  fixture.runner.onRun = [](const std::vector<std::string>&, const std::string&) { return 3; };
  // With a status of 3 the first condition holds and the second does not, since errorlevel asks
  // for at least the number given.
  fixture.runLines({"tool", "if errorlevel 3 echo three", "if errorlevel 4 echo four"});
  EXPECT_EQ(fixture.interpreter.errorLevel(), 3);
  EXPECT_EQ(fixture.console.output, "three\r\n");
}

TEST(CommandInterpreterSettings, FromEnvironmentReadsTheVariables) {
  struct Saved {
    const char* name;
    std::string value;
    // Kept apart from the value because an empty variable and an unset one read the same there,
    // but have to be put back differently.
    bool set;
  };
  std::vector<Saved> saved;
  for (const char* name : {"TARNDECK_SHELL", "SHELL", "TARNDECK_DOS_RUNNER", "PATH", "XDG_STATE_HOME", "HOME",
                           "SDL_VIDEODRIVER", "DISPLAY"}) {
    const char* value = getenv(name);
    saved.push_back({name, value ? value : "", value != nullptr});
  }
  TempFolder bin;
  WriteFile(bin.path() + "/dosbox", "", true);

  // The empty entry between the two colons has to be dropped, while /nowhere is kept although no
  // such folder is needed for the test.
  setenv("PATH", ("/nowhere::" + bin.path()).c_str(), 1);
  setenv("TARNDECK_SHELL", "/bin/zsh", 1);
  setenv("SHELL", "/bin/bash", 1);
  unsetenv("TARNDECK_DOS_RUNNER");
  setenv("XDG_STATE_HOME", "/var/state", 1);
  unsetenv("SDL_VIDEODRIVER");
  setenv("DISPLAY", ":0", 1);
  // Three readings follow, each after some variables were taken away, so that each shows the next
  // choice in line: for the shell TARNDECK_SHELL, then SHELL, then /bin/sh.
  InterpreterSettings first = InterpreterSettings::FromEnvironment();
  unsetenv("TARNDECK_SHELL");
  setenv("TARNDECK_DOS_RUNNER", "my-runner", 1);
  unsetenv("XDG_STATE_HOME");
  setenv("HOME", "/home/ann", 1);
  unsetenv("DISPLAY");
  InterpreterSettings second = InterpreterSettings::FromEnvironment();
  unsetenv("SHELL");
  unsetenv("TARNDECK_DOS_RUNNER");
  unsetenv("HOME");
  setenv("PATH", "/nowhere", 1);
  InterpreterSettings third = InterpreterSettings::FromEnvironment();

  // The variables are put back before anything is checked, so a failing check cannot leave them
  // changed for later tests. It also means that the search for DOSBox below has to go by the path
  // held in the settings and not by the environment.
  for (const Saved& variable : saved) {
    if (variable.set) {
      setenv(variable.name, variable.value.c_str(), 1);
    } else {
      unsetenv(variable.name);
    }
  }
  EXPECT_EQ(first.shell, "/bin/zsh");
  EXPECT_EQ(first.dosRunner, "");
  // XDG_STATE_HOME comes before HOME. The second reading has HOME alone and gets .local/state
  // below it; the third has neither and gets an empty path.
  EXPECT_EQ(first.dosBoxLog, "/var/state/tarndeck/dosbox.log");
  EXPECT_FALSE(first.dosBoxOnTerminal);
  EXPECT_EQ(first.path, (std::vector<std::string>{"/nowhere", bin.path()}));
  EXPECT_EQ(second.shell, "/bin/bash");
  EXPECT_EQ(second.dosRunner, "my-runner");
  EXPECT_EQ(second.dosBoxLog, "/home/ann/.local/state/tarndeck/dosbox.log");
  // With neither SDL_VIDEODRIVER nor DISPLAY set, DOSBox is to use the terminal; in the first
  // reading DISPLAY was enough to prevent that.
  EXPECT_TRUE(second.dosBoxOnTerminal);
  EXPECT_EQ(third.shell, "/bin/sh");
  EXPECT_EQ(third.dosBoxLog, "");
  EXPECT_EQ(third.dosRunner, "");

  // DOSBox is looked for on the settings' PATH only when a DOS program runs
  // (not at every start of the menus): found in the first, nowhere in the third.
  TempFolder games;
  WriteFile(games.path() + "/GAME.EXE", "MZ");
  DosDisk disk({{'C', games.path()}}, games.path());
  for (InterpreterSettings* settings : {&first, &third}) {
    // Left as read, the first settings would still name a log under /var/state, outside the
    // temporary folders.
    settings->dosBoxLog.clear();
    CallbackRunner runner;
    ScriptedConsole console;
    CommandInterpreter interpreter(disk, runner, console, *settings);
    interpreter.runLine("GAME");
    // Taken in both rounds but compared only in the third reading's, where it holds the message
    // without a line end.
    const std::vector<std::string> notRun = interpreter.takeCommandsNotRun().messages;
    if (settings == &first) {
      ASSERT_EQ(runner.calls.size(), 1u) << console.output;
      EXPECT_EQ(runner.calls[0].argv.at(0), bin.path() + "/dosbox");
    } else {
      EXPECT_TRUE(runner.calls.empty());
      EXPECT_EQ(notRun,
                std::vector<std::string>{"GAME.EXE is a DOS program; install dosbox or set TARNDECK_DOS_RUNNER."});
    }
  }
}

}  // namespace
}  // namespace td::interpreter_test
