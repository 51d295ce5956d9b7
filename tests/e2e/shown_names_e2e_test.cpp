// Names from files and folders as tarn prints them, with the real binary:
// a folder, a title or a journal line holding the terminal's own controls
// (ESC ] 2 ; ... BEL retitles the window, byte 0x9b is CSI on an 8-bit
// terminal) comes out with those escaped and its UTF-8 kept, in every kind
// of message; and the add-game lines tarn scan prints read back in the
// shell as exactly the folder found, whatever its name holds.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "e2e/pty_terminal.h"
#include "support/syscall_faults.h"
#include "support/temp_folder.h"

namespace td::test {
namespace {

namespace fs = std::filesystem;

// ESC ] 2 ; x BEL, a newline, a tab, a lone 0x9b (CSI) and an é in UTF-8.
const std::string kHostile = "w\x1b]2;x\x07\n\t\x9b\xc3\xa9";
// The same name with the control characters escaped.
const std::string kEscaped = "w\\x1b]2;x\\x07\\n\\t\\x9b\xc3\xa9";

// Where `text` holds a byte that reaches the terminal as a control: C0 but
// the line ends allowed, DEL, a C1 control (U+0080 to U+009F) or a byte that
// starts no UTF-8 character. Answers a description, empty when none.
std::string RawControl(const std::string& text, const std::string& lineEnds = "\n") {
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    const auto next = [&](std::size_t i) {
      return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0;
    };
    std::size_t length = byte < 0x80                    ? 1
                         : byte >= 0xc2 && byte <= 0xdf ? 2
                         : byte >= 0xe0 && byte <= 0xef ? 3
                         : byte >= 0xf0 && byte <= 0xf4 ? 4
                                                        : 0;
    for (std::size_t i = 1; i < length; ++i)
      if (next(i) < 0x80 || next(i) > 0xbf) length = 0;
    const bool control = (byte < 0x20 && lineEnds.find(static_cast<char>(byte)) == std::string::npos) || byte == 0x7f ||
                         length == 0 || (byte == 0xc2 && next(1) < 0xa0);
    if (control) return "byte " + std::to_string(byte) + " raw at " + std::to_string(at) + " of: " + text;
    at += length;
  }
  return "";
}

void WriteGame(const TempFolder& root, const std::string& folder) {
  for (const char* part : {"vswap", "vgahead", "vgagraph", "vgadict", "audiohed", "audiot", "maphead", "gamemaps"})
    root.write(folder + "/" + part + ".wl6", "own\r\n");
  root.write(folder + "/WOLF3D.EXE", "MZ");
}

class ShownNamesE2e : public ::testing::Test {
 protected:
  ShownNamesE2e() : top_(fs::canonical(root_.path()).string()) { root_.makeFolder("home"); }

  std::map<std::string, std::optional<std::string>> environment() const {
    return {{"HOME", top_ + "/home"},          {"TARNDECK_HOME", std::nullopt},    {"XDG_DATA_HOME", std::nullopt},
            {"TARNDECK_DRIVES", std::nullopt}, {"TARNDECK_PROGRAM", std::nullopt}, {"LC_ALL", "C.UTF-8"}};
  }

  CapturedRun tarn(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), BuiltProgram("tarn"));
    return RunCaptured(arguments, top_, environment());
  }

  // A demo installation whose graphics patches are titled with the name (A01
  // has lost a file, so that tarn check names it; A02 is not the active one,
  // so that tarn remove takes it).
  std::string hostileDemo() const {
    const CapturedRun made = tarn({"--make-demo", top_ + "/demo"});
    EXPECT_EQ(made.status, 0) << made.err;
    const std::string list = "demo/TARNDECK/GRAPHICS.WL6";
    std::string text = root_.read(list);
    for (const std::string title : {"Blue stone castle", "Brick walls only"}) {
      const std::size_t at = text.find(title);
      EXPECT_NE(at, std::string::npos) << text;
      // The list's columns stay where they are: the title keeps its width,
      // and a list line cannot hold a newline.
      std::string shown = "w\x1b]2;x\x07\t\x9b\xc3\xa9";
      shown.resize(title.size(), ' ');
      if (at != std::string::npos) text.replace(at, title.size(), shown);
    }
    root_.write(list, text);
    fs::remove(top_ + "/demo/GAMES/WOLF3D/vgahead.a01");
    return top_ + "/demo/TARNDECK";
  }

  TempFolder root_;
  std::string top_;
};

TEST_F(ShownNamesE2e, EveryKindOfMessageShowsTheNameEscapedAndItsUtf8Kept) {
  // The list title holds no newline (a list is lines): its escaped form is
  // the name's without one.
  const std::string titleEscaped = "w\\x1b]2;x\\x07\\t\\x9b\xc3\xa9";
  const struct {
    const char* kind;
    std::function<std::vector<std::string>()> prepare;  // the arguments of the run
    std::string shown;
  } cases[] = {
      {"init",
       [&] {
         return std::vector<std::string>{"init", top_ + "/" + kHostile};
       },
       kEscaped},
      {"add-game",
       [&] {
         EXPECT_EQ(tarn({"init", top_ + "/program"}).status, 0);
         WriteGame(root_, "games/" + kHostile);
         return std::vector<std::string>{"add-game", top_ + "/games/" + kHostile, "--program", top_ + "/program"};
       },
       kEscaped},
      {"add-game refused",
       [&] {
         EXPECT_EQ(tarn({"init", top_ + "/program"}).status, 0);
         root_.makeFolder("empty/" + kHostile);
         return std::vector<std::string>{"add-game", top_ + "/empty/" + kHostile, "--program", top_ + "/program"};
       },
       kEscaped},
      {"scan",
       [&] {
         EXPECT_EQ(tarn({"init", top_ + "/program"}).status, 0);
         WriteGame(root_, "shelf/" + kHostile);
         return std::vector<std::string>{"scan", top_ + "/shelf", "--program", top_ + "/program"};
       },
       kEscaped},
      {"scan of no folder",
       [&] {
         return std::vector<std::string>{"scan", top_ + "/missing/" + kHostile};
       },
       kEscaped},
      {"check's list titles",
       [&] {
         return std::vector<std::string>{"check", hostileDemo()};
       },
       titleEscaped},
      {"remove",
       [&] { return std::vector<std::string>{"remove", "WL6", "A02", "--dry-run", "--program", hostileDemo()}; },
       titleEscaped},
      {"remove refused",
       [&] { return std::vector<std::string>{"remove", "WL6", kHostile, "--dry-run", "--program", hostileDemo()}; },
       kEscaped},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.kind);
    fs::remove_all(top_ + "/demo");
    fs::remove_all(top_ + "/program");
    const CapturedRun run = tarn(test.prepare());
    ASSERT_TRUE(run.exited) << run.err;
    const std::string output = run.out + run.err;
    EXPECT_EQ(RawControl(output), "");
    EXPECT_NE(output.find(test.shown), std::string::npos) << output;
  }
}

// The messages of a start, before the menus: a journal left by a cut-off
// launch names folders and files that are no game's.
TEST_F(ShownNamesE2e, TheJournalsMessagesAtStartShowTheNamesEscaped) {
  const std::string program = top_ + "/program";
  ASSERT_EQ(tarn({"init", program}).status, 0);
  // A journal line is three fields between tabs: the newline and the tab of
  // the name cannot stand in it, the rest can.
  const std::string name = "w\x1b]2;x\x07\x9b\xc3\xa9";
  root_.write("program/TARNDECK.JNL", top_ + "/" + name + "\t" + name + ".WL6\t" + name + ".A01\n");
  PtyOptions options;
  options.argv = {BuiltProgram("tarn"), program};
  options.workingDirectory = top_;
  options.unset = {"TARNDECK_DRIVES", "TARNDECK_HOME", "TARNDECK_PROGRAM", "XDG_DATA_HOME"};
  options.environment = {{"HOME", top_ + "/home"}};
  PtyTerminal term(options);
  ASSERT_TRUE(term.waitForText("Press any key")) << term.dump();
  const std::string said = term.rawOutput().substr(0, term.rawOutput().find("Press any key"));
  EXPECT_NE(said.find("left alone"), std::string::npos) << said;
  EXPECT_EQ(RawControl(said, "\r\n"), "");
  EXPECT_NE(said.find("w\\x1b]2;x\\x07\\x9b\xc3\xa9"), std::string::npos) << said;
}

// What bash makes of a printed command line: its words, as a function
// standing in for tarn prints them, each ended by a NUL. Whatever the line
// would run besides shows in the folder it runs in.
std::vector<std::string> WordsInBash(const std::string& line, const std::string& folder) {
  const std::string script = "tarn() { printf '%s\\0' \"$@\"; }\n" + line + "\n";
  const CapturedRun run = RunCaptured({"/bin/bash", "-c", script}, folder);
  EXPECT_EQ(run.status, 0) << run.err;
  std::vector<std::string> words;
  for (std::size_t start = 0; start < run.out.size();) {
    const std::size_t end = run.out.find('\0', start);
    if (end == std::string::npos) break;
    words.push_back(run.out.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

TEST_F(ShownNamesE2e, ScansAddGameLinesReadBackInTheShellAsTheFolderFound) {
  if (!fs::exists("/bin/bash")) GTEST_SKIP() << "no bash to read the lines back";
  const std::string names[] = {
      "Wolf's", "a b", "$(touch made)", "`touch made`", "new\nline", "esc\x1b]2;x\x07", "\xc3\xa9t\xc3\xa9"};
  ASSERT_EQ(tarn({"init", top_ + "/program"}).status, 0);
  for (const std::string& name : names) WriteGame(root_, "shelf/" + name);
  root_.makeFolder("pasted");
  const CapturedRun scan = tarn({"scan", top_ + "/shelf", "--program", top_ + "/program"});
  ASSERT_EQ(scan.status, 0) << scan.err;
  EXPECT_EQ(RawControl(scan.out), "");
  std::vector<std::string> folders;
  for (std::size_t start = 0; start < scan.out.size();) {
    const std::size_t end = scan.out.find('\n', start);
    const std::string line = scan.out.substr(start, end - start);
    start = end == std::string::npos ? scan.out.size() : end + 1;
    if (line.rfind("  tarn add-game", 0) != 0) continue;
    const std::vector<std::string> words = WordsInBash(line, top_ + "/pasted");
    ASSERT_EQ(words.size(), 4u) << line;
    EXPECT_EQ(words[0], "add-game") << line;
    EXPECT_EQ(words[1], "--program") << line;
    EXPECT_EQ(words[2], top_ + "/program") << line;
    folders.push_back(words[3]);
  }
  std::vector<std::string> expected;
  for (const std::string& name : names) expected.push_back(top_ + "/shelf/" + name);
  std::sort(expected.begin(), expected.end());
  std::sort(folders.begin(), folders.end());
  EXPECT_EQ(folders, expected) << scan.out;
  EXPECT_TRUE(root_.list("pasted").empty()) << "a line ran a command of its own";
  EXPECT_FALSE(root_.exists("made"));
}

// A line pasted as it stands adds that very folder with the real tarn.
TEST_F(ShownNamesE2e, AScannedLineRunByBashAddsThatFolder) {
  if (!fs::exists("/bin/bash")) GTEST_SKIP() << "no bash to run the line";
  const std::string name = "it's\n\x1b[31m $(touch made)";
  ASSERT_EQ(tarn({"init", top_ + "/program"}).status, 0);
  WriteGame(root_, "shelf/" + name);
  const CapturedRun scan = tarn({"scan", top_ + "/shelf", "--program", top_ + "/program"});
  ASSERT_EQ(scan.status, 0) << scan.err;
  const std::size_t at = scan.out.find("  tarn add-game");
  ASSERT_NE(at, std::string::npos) << scan.out;
  const std::string line = scan.out.substr(at, scan.out.find('\n', at) - at);
  root_.makeFolder("bin");
  fs::create_symlink(BuiltProgram("tarn"), top_ + "/bin/tarn");
  auto environment = this->environment();
  environment["PATH"] = top_ + "/bin:/usr/bin:/bin";
  const CapturedRun added = RunCaptured({"/bin/bash", "-c", line}, top_, environment);
  EXPECT_EQ(added.status, 0) << line << "\n" << added.out << added.err;
  EXPECT_FALSE(root_.exists("made"));
  EXPECT_TRUE(root_.exists("shelf/" + name + "/ACTIVE.WL6")) << added.out << added.err;
}

}  // namespace
}  // namespace td::test
