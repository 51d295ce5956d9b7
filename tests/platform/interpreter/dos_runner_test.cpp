/*
 * Checks how a DOS program's folder, name and raw argument tail become the argument list of DOSBox
 * or of a runner the user has set, and when a reason comes back instead. The command tests compare
 * whole argument lists and start no program. A refusal goes with an empty list, and an accepted
 * program with an empty refusal. The later tests cover what surrounds a run: where the log lies,
 * where DOSBox will draw, how the log is emptied beforehand and how the reason DOSBox gave up is
 * read out of it.
 */
#include "platform/interpreter/dos_runner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/interpreter/interpreter_fixture.h"

namespace td::interpreter_test {
namespace {

using dos_runner::DosProgram;

// DOSBox's -c commands for a program: the four around the program's own
// line are always the same but for the folder.
std::vector<std::string> DosBoxArgv(const std::string& folderInMount, const std::string& programLine) {
  // Each -c takes one whole command as a single argument, so the quotes around the folder are
  // meant for DOSBox and not for a shell. The order matters: a drive C that is already mounted has
  // to go before the folder can take its place, and exit comes last so that DOSBox closes when the
  // program ends.
  return {"/usr/bin/dosbox", "-c", "mount -u c", "-c", "mount c \"" + folderInMount + "\"", "-c", "c:", "-c",
          programLine,       "-c", "exit"};
}

// The refusal picks what is checked: when it is empty, the mounted folder and the program line
// build the expected arguments; otherwise those two are left out of the comparison.
struct DosBoxCase {
  const char* what;
  // Folder, file name and tail, in that order. The tail is raw text that keeps its leading blank,
  // so " -x" can follow the name with nothing put between them.
  DosProgram program;
  std::string mounted;      // the folder as the mount line spells it
  std::string programLine;  // the line that starts the program; empty when refused
  std::string refusal;      // the start of the reason
};

// The limit on the tail counts its leading blank: one blank and 125 x's make 126 characters and
// pass, one more x makes 127 and is refused. A tail that starts with a blank, a tab or a slash is
// joined as it is, while "-x" gets a blank first. Percent signs are doubled because DOSBox runs
// these commands as batch lines, where %1 would be replaced: " 50% %1" has to become " 50%% %%1".
const DosBoxCase kDosBoxCases[] = {
    {"a tail goes after the name as it is",
     {"/games/WOLF3D", "WOLF3D.EXE", " -nowait -tedlevel 3"},
     "/games/WOLF3D",
     "WOLF3D.EXE -nowait -tedlevel 3",
     ""},
    {"no arguments", {"/games/WOLF3D", "WOLF3D.EXE", ""}, "/games/WOLF3D", "WOLF3D.EXE", ""},
    {"the name in capitals, as DOSBox lists it", {"/g", "wolf3d.com", " x"}, "/g", "WOLF3D.COM x", ""},
    {"blanks and quotes in the tail are kept",
     {"/g", "BS.EXE", "  -name \"Blake  Stone\"  x"},
     "/g",
     "BS.EXE  -name \"Blake  Stone\"  x",
     ""},
    {"a folder path with long names and blanks",
     {"/home/ann/My DOS Games/Wolfenstein 3-D (registered v1.4)", "WOLF3D.EXE", " -x"},
     "/home/ann/My DOS Games/Wolfenstein 3-D (registered v1.4)",
     "WOLF3D.EXE -x",
     ""},
    {"a percent sign is doubled in both lines", {"/g/100%", "W.EXE", " 50% %1"}, "/g/100%%", "W.EXE 50%% %%1", ""},
    {"redirection characters inside quotes pass",
     {"/g", "W.EXE", " \"a>b\" \"x|y\" \"<\""},
     "/g",
     "W.EXE \"a>b\" \"x|y\" \"<\"",
     ""},
    {"a switch right after the name", {"/g", "W.EXE", "/s"}, "/g", "W.EXE/s", ""},
    {"a word right after a quoted name gets a blank", {"/g", "W.EXE", "-x"}, "/g", "W.EXE -x", ""},
    {"a tail of 126 characters",
     {"/g", "W.EXE", " " + std::string(125, 'x')},
     "/g",
     "W.EXE " + std::string(125, 'x'),
     ""},
    {"a tail of 127 characters",
     {"/g", "W.EXE", " " + std::string(126, 'x')},
     "",
     "",
     "the arguments are longer than the 126 characters"},
    {"a pipe outside quotes", {"/g", "W.EXE", " a | b"}, "", "", "DOSBox would take the <, > or |"},
    {"an input redirection outside quotes", {"/g", "W.EXE", " <in.txt"}, "", "", "DOSBox would take the <, > or |"},
    {"after a closed quote a pipe counts again", {"/g", "W.EXE", " \"a\"|b"}, "", "", "DOSBox would take"},
    {"a tab in the tail passes", {"/g", "W.EXE", "\tx"}, "/g", "W.EXE\tx", ""},
    {"a carriage return would start another command",
     {"/g", "W.EXE", " x\rdel *.*"},
     "",
     "",
     "the arguments hold a control character"},
    {"a long program name", {"/g", "Wolfenstein.exe", ""}, "", "", "DOSBox knows a program only by a DOS name"},
    {"a long extension", {"/g", "WOLF3D.EXEC", ""}, "", "", "DOSBox knows a program only by a DOS name"},
    {"a blank in the program name", {"/g", "MY GAME.EXE", ""}, "", "", "DOSBox knows a program only by a DOS name"},
    {"a folder with a double quote", {"/g/\"best\"", "W.EXE", ""}, "", "", "DOSBox cannot mount a folder"},
    {"a folder with a line break", {"/g/a\nb", "W.EXE", ""}, "", "", "DOSBox cannot mount a folder"},
};

TEST(DosBoxCommand, MountsTheFolderAndStartsTheProgramWithItsTail) {
  for (const DosBoxCase& test : kDosBoxCases) {
    SCOPED_TRACE(test.what);
    // Only the program's path is given, and no game settings, so the expected list holds neither a
    // -conf nor an overlay mount.
    dos_runner::RunnerCommand command = dos_runner::DosBoxCommand({.program = "/usr/bin/dosbox"}, test.program);
    if (test.refusal.empty()) {
      EXPECT_EQ(command.refusal, "");
      EXPECT_EQ(command.argv, DosBoxArgv(test.mounted, test.programLine));
    } else {
      EXPECT_TRUE(command.argv.empty());
      // Searching backwards from position 0 can match only at the very start, so this compares a
      // prefix and leaves the rest of the reason free to change.
      EXPECT_EQ(command.refusal.rfind(test.refusal, 0), 0u) << command.refusal;
    }
  }
}

// A DOS name has up to 8 characters before its dot and up to 3 after it:
// the eighth character is still the name, the ninth makes it a long name
// that DOSBox lists under a generated one.
TEST(DosBoxCommand, TakesNamesOfUpToEightCharactersAndAnExtensionOfThree) {
  // Each length limit is tried on both sides, with and without an extension. A name with nothing
  // before its dot and a name with two dots are refused as well, though all their parts are short
  // enough.
  const struct {
    std::string fileName;
    std::string shownAs;  // empty: refused
  } cases[] = {
      {"ABCDEFG", "ABCDEFG"},
      {"ABCDEFGH", "ABCDEFGH"},
      {"ABCDEFGHI", ""},
      {"ABCDEFG.COM", "ABCDEFG.COM"},
      {"ABCDEFGH.COM", "ABCDEFGH.COM"},
      {"ABCDEFGHI.COM", ""},
      {"tailgame.exe", "TAILGAME.EXE"},
      {"ABCDEFGH.CO", "ABCDEFGH.CO"},
      {"ABCDEFGH.COMX", ""},
      {"A.COM", "A.COM"},
      {".COM", ""},
      {"ABCD.EF.COM", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fileName);
    const dos_runner::RunnerCommand command =
        dos_runner::DosBoxCommand({.program = "/usr/bin/dosbox"}, {"/g", c.fileName, " x"});
    if (c.shownAs.empty()) {
      EXPECT_TRUE(command.argv.empty());
      EXPECT_EQ(command.refusal.rfind("DOSBox knows a program only by a DOS name", 0), 0u) << command.refusal;
    } else {
      EXPECT_EQ(command.refusal, "");
      // The tail " x" brings its own blank, so "ABCDEFG" is started as "ABCDEFG x": a name without
      // an extension is passed on without one being added.
      EXPECT_EQ(command.argv, DosBoxArgv("/g", c.shownAs + " x"));
    }
  }
}

// Only the setting is split into words. The tail stays one argument with its leading blanks and
// quotes, and the name keeps its small letters, unlike on a DOSBox line.
TEST(CustomRunnerCommand, GetsTheFolderTheNameAndTheTail) {
  const DosProgram program{"/games/My Wolf", "wolf3d.exe", "  -x \"a b\""};
  struct Case {
    const char* what;
    // Split at blanks; double quotes hold a word together and are dropped, so "/opt/my runner/run"
    // in quotes gives one argument without them.
    std::string runner;
    std::vector<std::string> argv;
    std::string refusal;
  };
  const Case cases[] = {
      {"words of the setting first",
       "my-runner --fast",
       {"my-runner", "--fast", "/games/My Wolf", "wolf3d.exe", "  -x \"a b\""},
       ""},
      {"quotes group a word of the setting",
       "\"/opt/my runner/run\" -v",
       {"/opt/my runner/run", "-v", "/games/My Wolf", "wolf3d.exe", "  -x \"a b\""},
       ""},
      {"a setting of blanks names nothing", "   ", {}, "TARNDECK_DOS_RUNNER names no program"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    dos_runner::RunnerCommand command = dos_runner::CustomRunnerCommand(test.runner, program);
    // Both fields are compared in full for each case, so the blank setting must also leave the
    // arguments empty.
    EXPECT_EQ(command.argv, test.argv);
    EXPECT_EQ(command.refusal, test.refusal);
  }
}

TEST(DosRunnerLog, LivesInTheStateFolder) {
  // A null pointer stands for a variable that is not set, "" for one set to nothing. An unset,
  // empty or relative state folder falls back to .local/state below the home folder; without a
  // home either, the path is empty, which PrepareLog answers with false.
  struct Case {
    const char* xdgStateHome;
    const char* home;
    std::string path;
  };
  const Case cases[] = {
      {"/var/state", "/home/ann", "/var/state/tarndeck/dosbox.log"},
      {"relative/state", "/home/ann", "/home/ann/.local/state/tarndeck/dosbox.log"},
      {"", "/home/ann", "/home/ann/.local/state/tarndeck/dosbox.log"},
      {nullptr, "/home/ann", "/home/ann/.local/state/tarndeck/dosbox.log"},
      {nullptr, "", ""},
      {nullptr, nullptr, ""},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.path);
    EXPECT_EQ(dos_runner::LogPath(test.xdgStateHome, test.home), test.path);
  }
}

TEST(DosRunnerLog, DosBoxDrawsInTheTerminalOnlyWhenToldAndWithoutADisplayNowhere) {
  using dos_runner::Screen;
  struct Case {
    const char* sdlVideoDriver;
    const char* display;
    const char* waylandDisplay;
    Screen screen;
  };
  // A named video driver decides before the displays count: caca gives the terminal even with
  // display :0, and x11 gives a window with no display set. With no driver named, one display that
  // is not empty is enough for a window.
  const Case cases[] = {
      {nullptr, ":0", nullptr, Screen::kWindow},
      {nullptr, nullptr, "wayland-0", Screen::kWindow},
      {nullptr, "", "wayland-0", Screen::kWindow},
      {nullptr, nullptr, nullptr, Screen::kNone},
      {nullptr, "", "", Screen::kNone},
      {"", nullptr, nullptr, Screen::kNone},
      {"x11", nullptr, nullptr, Screen::kWindow},
      {"dummy", nullptr, nullptr, Screen::kWindow},
      {"caca", ":0", nullptr, Screen::kTerminal},
      {"aalib", nullptr, nullptr, Screen::kTerminal},
  };
  for (const Case& test : cases) {
    // Building a std::string from a null pointer is undefined, so unset variables are spelt out
    // before the parts are joined.
    SCOPED_TRACE(std::string(test.sdlVideoDriver ? test.sdlVideoDriver : "(unset)") + " " +
                 (test.display ? test.display : "(unset)") + " " +
                 (test.waylandDisplay ? test.waylandDisplay : "(unset)"));
    EXPECT_EQ(dos_runner::ScreenOf(test.sdlVideoDriver, test.display, test.waylandDisplay), test.screen);
  }
}

TEST(DosRunnerLog, PrepareMakesItsFolderAndEmptiesIt) {
  TempFolder folder;
  // Neither state nor tarndeck has been made at this point, so the first call has to create both
  // levels.
  const std::string log = folder.at("state/tarndeck/dosbox.log");
  EXPECT_TRUE(dos_runner::PrepareLog(log));
  EXPECT_EQ(ReadFile(log), "");
  // Old text is put in so that the second call has something to empty; otherwise the reason an
  // earlier run failed with could be taken for the next one's.
  WriteFile(log, "the last run\n");
  EXPECT_TRUE(dos_runner::PrepareLog(log));
  EXPECT_EQ(ReadFile(log), "");
  // A file where its folder should be: no log, and nothing changed.
  folder.write("blocked", "a file");
  EXPECT_FALSE(dos_runner::PrepareLog(folder.at("blocked/tarndeck/dosbox.log")));
  EXPECT_EQ(folder.read("blocked"), "a file");
  EXPECT_FALSE(dos_runner::PrepareLog(""));
}

TEST(DosBoxError, IsTheReasonDosBoxGaveUpWith) {
  // Ordinary start-up output. Its ALSA line speaks of a failure too, but must not be taken for the
  // reason DOSBox stopped.
  const std::string banner =
      "DOSBox version 0.74-3\nCopyright 2002-2019 DOSBox Team, published under GNU GPL.\n---\n"
      "ALSA lib seq_hw.c:466:(snd_seq_hw_open) open /dev/snd/seq failed: No such file or directory\n";
  // The marker before the reason and the carriage return and line feed after it are both cut off.
  EXPECT_EQ(dos_runner::DosBoxError(banner + "Exit to error: Can't init SDL No available video device\r\n"),
            std::optional<std::string>("Can't init SDL No available video device"));
  EXPECT_EQ(dos_runner::DosBoxError(banner + "Exit to error: last line without an end"),
            std::optional<std::string>("last line without an end"));
  EXPECT_EQ(dos_runner::DosBoxError(banner + "MIDI:Opened device:none\n"), std::nullopt);
  // The marker counts only at the start of a line, so a game that prints the same words further
  // along is not mistaken for DOSBox.
  EXPECT_EQ(dos_runner::DosBoxError("a game said: Exit to error: no\n"), std::nullopt);
  EXPECT_EQ(dos_runner::DosBoxError(""), std::nullopt);

  TempFolder folder;
  folder.write("dosbox.log", banner + "Exit to error: Can't init SDL\n");
  // The same reading, from a file; a log that is not there gives no reason, just as an empty text
  // does.
  EXPECT_EQ(dos_runner::DosBoxErrorInLog(folder.at("dosbox.log")), std::optional<std::string>("Can't init SDL"));
  EXPECT_EQ(dos_runner::DosBoxErrorInLog(folder.at("missing.log")), std::nullopt);
}

}  // namespace
}  // namespace td::interpreter_test
