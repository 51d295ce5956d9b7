// The whole road with the real binaries: tarn on a demo installation in a
// pseudo-terminal, through the menus to a game played with patches, the
// game's files seen swapped in, and put back afterwards; an add-on with an
// end screen; launches cut short by a killed game or a killed tarn; the
// terminal closed in a menu; the folder lock held by what outlives tarn; and
// the menus started without the archive library.
#include <fcntl.h>
#include <signal.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "e2e/folder_snapshot.h"
#include "e2e/pty_keys.h"
#include "e2e/pty_terminal.h"
#include "support/temp_folder.h"

namespace td::test {
namespace {

namespace fs = std::filesystem;

constexpr int kBlack = 0;
constexpr int kBlue = 4;
constexpr int kLightGrey = 7;  // the demo's highlight is 112, black on light grey
const std::string kMainTitle = "TarnDeck demo shelf";
const std::string kWolfTitle = "Wolfenstein 3-D (registered v1.4)";
const std::string kWaiting = "Press Enter to quit the game.";

std::string Names(const Snapshot& files) {
  std::string names;
  for (const auto& [name, content] : files) names += name + " ";
  return names;
}

// The text of /proc/<pid>/stat; empty when the process is gone. A process
// may end between the listing of /proc and the read, and then the read
// fails (ESRCH), which a stream would throw on in the middle of a wait.
std::string ProcessStat(const std::string& pid) {
  const int fd = open(("/proc/" + pid + "/stat").c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "";
  std::string stat;
  char buffer[1024];
  for (ssize_t count; (count = read(fd, buffer, sizeof buffer)) != 0;) {
    if (count < 0) {
      if (errno == EINTR) continue;
      stat.clear();
      break;
    }
    stat.append(buffer, static_cast<std::size_t>(count));
  }
  close(fd);
  return stat;
}

// Processes of a terminal session running a program called `name` (not the
// ones that have ended and wait to be reaped).
std::vector<pid_t> ProcessesNamed(const std::string& name, pid_t session) {
  std::vector<pid_t> found;
  std::error_code ignored;
  // A process that ends while /proc is listed is simply not found.
  for (const auto& entry : fs::directory_iterator("/proc", ignored)) {
    const std::string pid = entry.path().filename().string();
    if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
    const std::string stat = ProcessStat(pid);
    auto open = stat.find('('), close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    std::istringstream rest(stat.substr(close + 2));
    char state;
    long parent, processGroup, sessionId;
    if (!(rest >> state >> parent >> processGroup >> sessionId)) continue;
    if (stat.substr(open + 1, close - open - 1) == name && sessionId == session && state != 'Z')
      found.push_back(std::stoi(pid));
  }
  return found;
}

::testing::AssertionResult NoneLeft(const std::string& name, pid_t session, int timeoutMs = 5000) {
  for (int waited = 0; !ProcessesNamed(name, session).empty(); waited += 10) {
    if (waited >= timeoutMs) return ::testing::AssertionFailure() << name << " still runs after " << timeoutMs << " ms";
    usleep(10000);
  }
  return ::testing::AssertionSuccess();
}

// What a game or add-on started on: the whole terminal cleared in one
// colour, its own text written in it too.
::testing::AssertionResult LaunchScreenIn(const PtyTerminal& term, int foreground, int background) {
  const int textRow = term.findRow(kWaiting);
  for (auto [row, column] : {std::pair{textRow, 1}, {20, 60}, {25, 80}, {1, 80}}) {
    PtyCell cell = term.cell(row, column);
    if (cell.foreground != foreground || cell.background != background)
      return ::testing::AssertionFailure()
             << "row " << row << ", column " << column << " is " << cell.foreground << " on " << cell.background << "\n"
             << term.dump();
  }
  return ::testing::AssertionSuccess();
}

bool Lit(const PtyTerminal& term, int row) { return term.cell(row, 4).background == kLightGrey; }

// A menu screen is up: its heading on row 1, the frame closed, the rows'
// texts in place and the highlight on `litRow` alone.
::testing::AssertionResult MenuShown(PtyTerminal& term, const std::string& heading,
                                     const std::vector<std::pair<int, std::string>>& rows, int litRow) {
  std::string what = "\"" + heading + "\" with the highlight on row " + std::to_string(litRow);
  return term.waitFor(
      [&] {
        if (term.trimmedRow(1).find_first_not_of(' ') == std::string::npos) return false;
        std::string title = term.trimmedRow(1).substr(term.trimmedRow(1).find_first_not_of(' '));
        if (title != heading || term.rowText(24).find("╝") == std::string::npos) return false;
        for (const auto& [row, text] : rows)
          if (term.rowText(row).find(text) == std::string::npos) return false;
        for (int row = 5; row <= 23; ++row)
          if (Lit(term, row) != (row == litRow)) return false;
        return true;
      },
      what);
}

::testing::AssertionResult MainMenu(PtyTerminal& term, int litRow) {
  return MenuShown(term, kMainTitle, {{5, kWolfTitle}, {8, "Stand-alone add-ons"}}, litRow);
}

// The Wolfenstein game menu is up, its entries in their order (wherever
// other entries stand around them) and the highlight on `litEntry` alone.
::testing::AssertionResult WolfMenu(PtyTerminal& term, const std::string& litEntry) {
  const std::vector<std::string> entries = {"Graphics", "Levels", "Play the game"};
  std::string what = "\"" + kWolfTitle + "\" with the highlight on \"" + litEntry + "\"";
  return term.waitFor(
      [&] {
        if (term.trimmedRow(1).find_first_not_of(' ') == std::string::npos) return false;
        std::string title = term.trimmedRow(1).substr(term.trimmedRow(1).find_first_not_of(' '));
        if (title != kWolfTitle || term.rowText(24).find("╝") == std::string::npos) return false;
        int above = 0;
        for (const std::string& entry : entries) {
          const int row = EntryRow(term, entry);
          if (row <= above) return false;
          above = row;
        }
        const int lit = EntryRow(term, litEntry);
        if (lit == 0) return false;
        for (int row = 5; row <= 23; ++row)
          if (Lit(term, row) != (row == lit)) return false;
        return true;
      },
      what);
}

// A start after a launch cut short says what it put back in order and
// waits to be read; a key goes on to the menu.
::testing::AssertionResult RecoveryShown(PtyTerminal& term) {
  if (auto shown = term.waitForText("Putting WL6 back in order after an interrupted launch..."); !shown) return shown;
  if (auto prompt = term.waitForText("Press any key to go on to TarnDeck . . ."); !prompt) return prompt;
  term.sendKeys(pty_key::kSpace);
  return ::testing::AssertionSuccess();
}

// Down, once the highlight has moved there.
::testing::AssertionResult Down(PtyTerminal& term, int toRow) {
  term.sendKeys(pty_key::kDown);
  return term.waitFor([&] { return Lit(term, toRow) && !Lit(term, toRow - 1); },
                      "the highlight moved to row " + std::to_string(toRow));
}

class TarnE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    auto maker = run({BuiltProgram("tarn"), "--make-demo", demo()});
    ASSERT_EQ(maker->waitForExit(), std::optional<int>(0)) << maker->dump();
    ASSERT_TRUE(folder.exists("demo/TARNDECK/TARNDECK.CFG"));
  }

  std::string demo() const { return folder.at("demo"); }
  std::string wolfFolder() const { return folder.at("demo/GAMES/WOLF3D"); }

  std::unique_ptr<PtyTerminal> run(const std::vector<std::string>& argv,
                                   const std::vector<std::pair<std::string, std::string>>& environment = {}) const {
    PtyOptions options;
    options.argv = argv;
    options.workingDirectory = folder.path();
    options.unset = {
        "NO_COLOR",       "TARNDECK_DRIVES",     "TARNDECK_HOME",      "TARNDECK_PROGRAM", "TARNDECK_DEMO_NOWAIT",
        "TARNDECK_SHELL", "TARNDECK_DOS_RUNNER", "TARNDECK_PARENT_PID"};
    options.environment = {{"TARNDECK_TEST_STARTS", folder.at("starts.log")}};
    options.environment.insert(options.environment.end(), environment.begin(), environment.end());
    return std::make_unique<PtyTerminal>(options);
  }

  std::unique_ptr<PtyTerminal> startTarn() const { return run({BuiltProgram("tarn"), demo() + "/TARNDECK"}); }

  // tarn started by a shell line, in which $0 is tarn, $1 the program
  // folder and $2 a file for standard error.
  std::unique_ptr<PtyTerminal> startTarnBy(const std::string& shellLine) const {
    return run({"/bin/sh", "-c", shellLine, BuiltProgram("tarn"), demo() + "/TARNDECK", folder.at("stderr.txt")});
  }
  // tarn under a shell that stays, as a user's login shell does: closing
  // the terminal's session is then not part of killing tarn.
  std::unique_ptr<PtyTerminal> startTarnUnderAShell() const { return startTarnBy("\"$0\" \"$1\"; exec sleep 60"); }

  // Every stand-in writes a line into starts.log when it starts.
  void countStarts() const {
    for (const char* standIn :
         {"demo/GAMES/WOLF3D/wolf3d", "demo/ADDONS/OPERATIO/operatio", "demo/ADDONS/CASTLE/castle"}) {
      std::string script = folder.read(standIn);
      script.insert(script.find('\n') + 1, "echo \"$0\" >> \"$TARNDECK_TEST_STARTS\"\n");
      folder.write(standIn, script);
    }
  }
  int starts() const {
    const std::string log = folder.exists("starts.log") ? folder.read("starts.log") : "";
    return static_cast<int>(std::count(log.begin(), log.end(), '\n'));
  }
  std::vector<std::string> flagFiles() const {
    std::vector<std::string> flags;
    for (const std::string& name : folder.list("demo/TARNDECK"))
      if (name.rfind("MENUFLAG.", 0) == 0) flags.push_back(name);
    return flags;
  }

  // From the main menu into the Wolfenstein game menu and "Play the game"
  // with the demo's active patches; answers the game folder as it was.
  Snapshot playWolf(PtyTerminal& term) const {
    EXPECT_TRUE(MainMenu(term, 5));
    term.sendKeys(pty_key::kEnter);
    EXPECT_TRUE(WolfMenu(term, "Graphics"));
    EXPECT_TRUE(MoveToEntry(term, "Play the game"));
    Snapshot before = TakeSnapshot(wolfFolder());
    term.sendKeys(pty_key::kEnter);
    EXPECT_TRUE(term.waitForText(kWaiting));
    return before;
  }

  TempFolder folder;
};

TEST_F(TarnE2e, PlayingWithChosenPatchesShowsThemToTheGameAndPutsEverythingBack) {
  auto term = startTarn();
  ASSERT_TRUE(MainMenu(*term, 5));
  term->sendKeys(pty_key::kEnter);
  ASSERT_TRUE(WolfMenu(*term, "Graphics"));
  EXPECT_TRUE(term->screenHolds("Blue stone castle")) << term->dump();
  EXPECT_TRUE(term->screenHolds("Castle of shadows"));

  // Graphics: the game's own first, then the active patch, lit; the third
  // entry, walls only, is chosen.
  term->sendKeys(pty_key::kEnter);
  ASSERT_TRUE(MenuShown(*term, kWolfTitle + " graphics",
                        {{5, "Original graphics"}, {6, "Blue stone castle"}, {7, "Brick walls only"}}, 6));
  ASSERT_TRUE(Down(*term, 7));
  term->sendKeys(pty_key::kEnter);
  ASSERT_TRUE(WolfMenu(*term, "Graphics"));
  EXPECT_TRUE(term->waitForText("Brick walls only"));
  EXPECT_EQ(folder.read("demo/GAMES/WOLF3D/ACTIVE.WL6"), "\"A02\",\"B01\"\r\n");

  // Levels: the third entry, which starts the game at episode two.
  ASSERT_TRUE(MoveToEntry(*term, "Levels"));
  term->sendKeys(pty_key::kEnter);
  ASSERT_TRUE(MenuShown(*term, kWolfTitle + " levels",
                        {{5, "Original levels"}, {6, "Castle of shadows"}, {7, "Episode two remix"}}, 6));
  ASSERT_TRUE(Down(*term, 7));
  term->sendKeys(pty_key::kEnter);
  ASSERT_TRUE(WolfMenu(*term, "Levels"));
  EXPECT_TRUE(term->waitForText("Episode two remix"));
  EXPECT_EQ(folder.read("demo/GAMES/WOLF3D/ACTIVE.WL6"), "\"A02\",\"B02\"\r\n");

  ASSERT_TRUE(MoveToEntry(*term, "Play the game"));
  const Snapshot before = TakeSnapshot(wolfFolder());
  term->sendKeys(pty_key::kEnter);
  ASSERT_TRUE(term->waitForText(kWaiting));

  // The game sees the patches' files under its own names.
  const std::pair<const char*, const char*> seen[] = {
      {"vswap.wl6", "Graphics patch A02 (Brick walls only) VSWAP"},
      {"maphead.wl6", "Levels patch B02 (Episode two remix) MAPHEAD"},
      {"gamemaps.wl6", "Levels patch B02"},
      {"vgahead.wl6", "original"},  // A02 has no VGA files
  };
  for (const auto& [file, firstLine] : seen) {
    int row = term->findRow(std::string(file) + " ");
    ASSERT_NE(row, 0) << file << "\n" << term->dump();
    EXPECT_NE(term->rowText(row).find(firstLine), std::string::npos) << term->dump();
  }
  EXPECT_TRUE(term->screenHolds("Arguments: -episode 2")) << term->dump();
  // The game script's screen is the background colour, 23: light grey on blue.
  EXPECT_TRUE(LaunchScreenIn(*term, kLightGrey, kBlue));
  const Snapshot during = TakeSnapshot(wolfFolder());
  EXPECT_TRUE(during.count("vswap.org") && during.count("maphead.org")) << Names(during);

  term->sendKeys(pty_key::kEnter);
  ASSERT_TRUE(WolfMenu(*term, "Play the game"));
  const Snapshot after = TakeSnapshot(wolfFolder());
  EXPECT_EQ(Names(after), Names(before));
  EXPECT_EQ(after, before);
  EXPECT_FALSE(folder.exists("demo/TARNDECK/MENUFLAG.TRN"));

  term->sendKeys(pty_key::kEsc);
  ASSERT_TRUE(MainMenu(*term, 5));
  term->sendKeys(pty_key::kEsc);
  EXPECT_EQ(term->waitForExit(), std::optional<int>(0)) << term->dump();
  // tarn leaves the flag ready for the next start.
  EXPECT_TRUE(folder.exists("demo/TARNDECK/MENUFLAG.TRN"));
  EXPECT_FALSE(folder.exists("demo/TARNDECK/MENUFLAG.END"));
}

// A game's saves go with the levels they were made in: the levels
// family's wildcard carries SAVEGAM0 with MAPHEAD, so a save written in B01
// is kept as savegam0.b01, is not seen in B02, and comes back in B01; tarn
// remove of B01 keeps it and says where, and tarn check then names it.
TEST_F(TarnE2e, ASaveComesBackWithItsLevelsPatchOnlyAndOutlivesItsRemoval) {
  // The stand-in shows the save it finds and writes one naming its levels.
  std::string script = folder.read("demo/GAMES/WOLF3D/wolf3d");
  script.insert(
      script.find("if [ \"${TARNDECK_DEMO_NOWAIT"),
      "if [ -f savegam0.wl6 ]; then echo \"Save seen: $(cat savegam0.wl6)\"; else echo 'Save seen: none'; fi\n"
      "echo \"made in $(head -n 1 maphead.wl6)\" > savegam0.wl6\n");
  folder.write("demo/GAMES/WOLF3D/wolf3d", script);
  const struct {
    const char* levels;
    std::string seen;
  } plays[] = {
      {"B01", "Save seen: none"},
      {"B02", "Save seen: none"},
      {"B01", "Save seen: made in Levels patch B01"},
  };
  for (const auto& play : plays) {
    SCOPED_TRACE(play.levels);
    folder.write("demo/GAMES/WOLF3D/ACTIVE.WL6", std::string("\"A01\",\"") + play.levels + "\"\r\n");
    auto term = startTarn();
    playWolf(*term);
    EXPECT_TRUE(term->waitForText(play.seen)) << term->dump();
    term->sendKeys(pty_key::kEnter);
    ASSERT_TRUE(WolfMenu(*term, "Play the game"));
    term->sendKeys(pty_key::kEsc);
    ASSERT_TRUE(MainMenu(*term, 5));
    term->sendKeys(pty_key::kEsc);
    ASSERT_EQ(term->waitForExit(), std::optional<int>(0)) << term->dump();
    EXPECT_FALSE(folder.exists("demo/GAMES/WOLF3D/savegam0.wl6"));
    EXPECT_FALSE(folder.exists("demo/TARNDECK/TARNDECK.JNL"));
  }
  EXPECT_EQ(folder.read("demo/GAMES/WOLF3D/savegam0.b01").rfind("made in Levels patch B01", 0), 0u);
  EXPECT_EQ(folder.read("demo/GAMES/WOLF3D/savegam0.b02").rfind("made in Levels patch B02", 0), 0u);

  folder.write("demo/GAMES/WOLF3D/ACTIVE.WL6", "\"A01\",\"B02\"\r\n");
  auto remove = run({BuiltProgram("tarn"), "remove", "WL6", "B01", "--program", demo() + "/TARNDECK"});
  EXPECT_EQ(remove->waitForExit(), std::optional<int>(0)) << remove->dump();
  EXPECT_TRUE(remove->screenHolds("kept savegam0.b01, the saved games of B01, in")) << remove->dump();
  EXPECT_TRUE(folder.exists("demo/GAMES/WOLF3D/savegam0.b01"));
  EXPECT_FALSE(folder.exists("demo/GAMES/WOLF3D/maphead.b01"));
  auto check = run({BuiltProgram("tarn"), "check", demo() + "/TARNDECK"});
  EXPECT_EQ(check->waitForExit(), std::optional<int>(1)) << check->dump();
  EXPECT_TRUE(check->screenHolds("savegam0.b01 is a saved game of B01")) << check->dump();
  EXPECT_FALSE(check->screenHolds("savegam0.b02")) << check->dump();

  // The levels list names V on its key bar; V shows the highlighted (active) patch's saves.
  auto term = startTarn();
  ASSERT_TRUE(MainMenu(*term, 5));
  term->sendKeys(pty_key::kEnter);
  ASSERT_TRUE(WolfMenu(*term, "Graphics"));
  ASSERT_TRUE(MoveToEntry(*term, "Levels"));
  term->sendKeys(pty_key::kEnter);
  ASSERT_TRUE(term->waitForText("V Saves")) << term->dump();
  EXPECT_NE(term->rowText(25).find("V Saves"), std::string::npos) << term->dump();
  term->sendKeys("v");
  ASSERT_TRUE(term->waitForText("Saved games of B02")) << term->dump();
  EXPECT_TRUE(term->screenHolds("SAVEGAM0.B02")) << term->dump();
  EXPECT_FALSE(term->screenHolds("B01")) << term->dump();
  term->sendKeys(pty_key::kSpace);
  ASSERT_TRUE(term->waitForText("V Saves")) << term->dump();
  term->sendKeys(pty_key::kEsc);
  ASSERT_TRUE(WolfMenu(*term, "Levels"));
  term->sendKeys(pty_key::kEsc);
  ASSERT_TRUE(MainMenu(*term, 5));
  term->sendKeys(pty_key::kEsc);
  EXPECT_EQ(term->waitForExit(), std::optional<int>(0)) << term->dump();
}

// The SGR mouse report of a left press or release at a cell of the screen.
std::string Click(int row, int column, bool press = true) {
  return "\x1b[<0;" + std::to_string(column) + ";" + std::to_string(row) + (press ? "M" : "m");
}
std::string DoubleClick(int row, int column) {
  return Click(row, column) + Click(row, column, false) + Click(row, column) + Click(row, column, false);
}

// The mouse alone: a double click on the game, one on "Play the game", and
// after the game a click on the key bar's Esc label back to the main menu.
TEST_F(TarnE2e, ClicksPlayTheGameAndTheKeyBarGoesBack) {
  countStarts();
  auto term = startTarn();
  ASSERT_TRUE(MainMenu(*term, 5));
  EXPECT_EQ(term->trimmedRow(25), " Enter Choose  Esc Quit  F1 Help  S Shell  R Return");
  term->sendKeys(DoubleClick(5, 10));
  ASSERT_TRUE(WolfMenu(*term, "Graphics"));
  EXPECT_EQ(term->trimmedRow(25), " Enter Choose  Esc Back  F1 Help  E Engine  S Shell");
  // One click marks the entry; the game starts only with the second.
  const int play = EntryRow(*term, "Play the game");
  ASSERT_NE(play, 0) << term->dump();
  term->sendKeys(Click(play, 6) + Click(play, 6, false));
  ASSERT_TRUE(WolfMenu(*term, "Play the game"));
  EXPECT_EQ(starts(), 0);
  const Snapshot before = TakeSnapshot(wolfFolder());
  term->sendKeys(DoubleClick(play, 6));
  ASSERT_TRUE(term->waitForText(kWaiting));
  EXPECT_EQ(starts(), 1);
  term->sendKeys(pty_key::kEnter);
  ASSERT_TRUE(WolfMenu(*term, "Play the game"));
  EXPECT_EQ(TakeSnapshot(wolfFolder()), before);
  const int escLabel = static_cast<int>(term->rowText(25).find("Esc Back")) + 1;
  term->sendKeys(Click(25, escLabel + 1) + Click(25, escLabel + 1, false));
  ASSERT_TRUE(MainMenu(*term, 5));
  term->sendKeys(pty_key::kEsc);
  EXPECT_EQ(term->waitForExit(), std::optional<int>(0)) << term->dump();
}

// The first entry of each list is the game's own files: chosen in both,
// the game runs with nothing renamed, and sees only its original data.
TEST_F(TarnE2e, TheOriginalEntriesPlayTheGameAsItCame) {
  auto term = startTarn();
  ASSERT_TRUE(MainMenu(*term, 5));
  term->sendKeys(pty_key::kEnter);
  ASSERT_TRUE(WolfMenu(*term, "Graphics"));
  const struct {
    const char* list;
    const char* original;
    const char* item;  // of the game menu
  } lists[] = {{" graphics", "Original graphics", "Graphics"}, {" levels", "Original levels", "Levels"}};
  for (const auto& list : lists) {
    SCOPED_TRACE(list.list);
    ASSERT_TRUE(MoveToEntry(*term, list.item));
    term->sendKeys(pty_key::kEnter);
    ASSERT_TRUE(MenuShown(*term, kWolfTitle + list.list, {{5, list.original}}, 6));
    term->sendKeys(pty_key::kUp);
    ASSERT_TRUE(term->waitFor([&] { return Lit(*term, 5) && !Lit(*term, 6); }, "the highlight on the original"));
    term->sendKeys(pty_key::kEnter);
    ASSERT_TRUE(WolfMenu(*term, list.item));
    EXPECT_TRUE(term->waitForText(list.original));
  }
  EXPECT_EQ(folder.read("demo/GAMES/WOLF3D/ACTIVE.WL6"), "\"000\",\"000\"\r\n");

  ASSERT_TRUE(MoveToEntry(*term, "Play the game"));
  const Snapshot before = TakeSnapshot(wolfFolder());
  term->sendKeys(pty_key::kEnter);
  ASSERT_TRUE(term->waitForText(kWaiting));
  EXPECT_EQ(TakeSnapshot(wolfFolder()), before) << "something was renamed for the originals";
  for (const char* file : {"vswap.wl6", "vgahead.wl6", "audiot.wl6", "maphead.wl6", "gamemaps.wl6"}) {
    const int row = term->findRow(std::string(file) + " ");
    ASSERT_NE(row, 0) << file << "\n" << term->dump();
    EXPECT_NE(term->rowText(row).find("Wolfenstein 3-D original"), std::string::npos) << term->dump();
  }
  EXPECT_TRUE(term->screenHolds("Arguments: ")) << term->dump();
  EXPECT_FALSE(term->screenHolds("-episode")) << term->dump();

  term->sendKeys(pty_key::kEnter);
  ASSERT_TRUE(WolfMenu(*term, "Play the game"));
  EXPECT_EQ(TakeSnapshot(wolfFolder()), before);
  // Ctrl-C leaves the game menu as Esc does.
  term->sendKeys(pty_key::kCtrlC);
  ASSERT_TRUE(MainMenu(*term, 5));
  EXPECT_FALSE(term->screenHolds("Invalid selection"));
  term->sendKeys(pty_key::kEsc);
  EXPECT_EQ(term->waitForExit(), std::optional<int>(0)) << term->dump();
}

TEST_F(TarnE2e, AddonWithAnEndScreenOfOneSecondReturnsToTheAddonMenuByItself) {
  auto term = startTarn();
  ASSERT_TRUE(MainMenu(*term, 5));
  for (int row = 6; row <= 8; ++row) ASSERT_TRUE(Down(*term, row));
  term->sendKeys(pty_key::kEnter);
  auto addonMenuShown = [&] {
    return Lit(*term, 5) && !Lit(*term, 6) && term->rowText(5).find("Operation Stand-in") != std::string::npos &&
           term->rowText(6).find("Castle Placeholder") != std::string::npos &&
           term->trimmedRow(7) == " ║" + std::string(76, ' ') + "║";
  };
  ASSERT_TRUE(term->waitFor(addonMenuShown, "the add-on menu"));
  const std::string addonScreenTitle = term->trimmedRow(1);
  // A fresh demo has launched no add-on, and says none.
  EXPECT_EQ(term->trimmedRow(3), "    Last selection :");

  term->sendKeys(pty_key::kEnter);
  ASSERT_TRUE(term->waitForText(kWaiting));
  EXPECT_TRUE(term->screenHolds("operatio: stand-in for Operation Stand-in")) << term->dump();
  // The add-on script's screen is light grey on black, not the terminal's own colours.
  EXPECT_TRUE(LaunchScreenIn(*term, kLightGrey, kBlack));
  EXPECT_TRUE(folder.exists("demo/TARNDECK/MENUFLAG.ADD"));
  term->sendKeys(pty_key::kEnter);

  // No further key: the end screen ends after its second.
  ASSERT_TRUE(term->waitFor([&] { return term->trimmedRow(1) == addonScreenTitle && addonMenuShown(); },
                            "the add-on menu again, without a key"));
  EXPECT_EQ(term->trimmedRow(3).substr(0, 40), "    Last selection :  Operation Stand-in");
  term->sendKeys(pty_key::kEsc);
  ASSERT_TRUE(MainMenu(*term, 8));
  term->sendKeys(pty_key::kEsc);
  EXPECT_EQ(term->waitForExit(), std::optional<int>(0)) << term->dump();
}

// The start command --make-demo prints works when pasted into a shell, for
// a folder with a blank and a quote in its name: by the name tarn where
// PATH finds this tarn, by its path where it does not.
TEST_F(TarnE2e, MakeDemoPrintsAStartCommandThatCanBePasted) {
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
  const std::string tarn = fs::canonical(BuiltProgram("tarn")).string();
  const std::string buildFolder = fs::path(tarn).parent_path().string();
  const struct {
    const char* what;
    std::string path;
    std::string command;  // how the printed command names tarn
  } cases[] = {
      {"tarn not on PATH", path, "'" + tarn + "'"},
      {"tarn on PATH", buildFolder + ":" + path, "tarn"},
  };
  int made = 0;
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    const std::string shelf = folder.at("it's shelf " + std::to_string(++made));
    auto maker = run({BuiltProgram("tarn"), "--make-demo", shelf}, {{"PATH", test.path}});
    ASSERT_EQ(maker->waitForExit(), std::optional<int>(0)) << maker->dump();
    const std::string& output = maker->rawOutput();
    const std::size_t start = output.find("Start it with: ");
    ASSERT_NE(start, std::string::npos) << output;
    const std::size_t end = output.find("\r\n", start);
    const std::string command = output.substr(start + 15, end - start - 15);
    EXPECT_EQ(command.substr(0, command.find(' ')), test.command);

    auto term = run({"/bin/sh", "-c", command}, {{"PATH", test.path}});
    ASSERT_TRUE(MainMenu(*term, 5)) << command;
    term->sendKeys(pty_key::kEsc);
    EXPECT_EQ(term->waitForExit(), std::optional<int>(0)) << term->dump();
  }
}

// A game cut short, by a signal from outside or by Ctrl-C typed at it,
// still falls through to the restore, and the game menu comes back.
TEST_F(TarnE2e, InterruptedGameIsFollowedByTheRestoreAndTheGameMenu) {
  enum class Cut { kKilled, kControlC };
  for (Cut cut : {Cut::kKilled, Cut::kControlC}) {
    SCOPED_TRACE(cut == Cut::kKilled ? "game killed" : "Ctrl-C");
    auto term = startTarn();
    const Snapshot before = playWolf(*term);
    ASSERT_FALSE(HasFailure());
    EXPECT_TRUE(TakeSnapshot(wolfFolder()).count("vswap.org"));

    if (cut == Cut::kKilled) {
      const auto games = ProcessesNamed("wolf3d", term->pid());
      ASSERT_EQ(games.size(), 1u) << term->dump();
      kill(games[0], SIGKILL);
    } else {
      term->sendKeys(pty_key::kCtrlC);
    }

    ASSERT_TRUE(WolfMenu(*term, "Play the game"));
    EXPECT_EQ(TakeSnapshot(wolfFolder()), before);
    term->sendKeys(pty_key::kEsc);
    ASSERT_TRUE(MainMenu(*term, 5));
    term->sendKeys(pty_key::kEsc);
    EXPECT_EQ(term->waitForExit(), std::optional<int>(0));
  }
}

// Closed during the game, with SIGHUP ignored (as under nohup) or not: the
// restore after the game still runs, then tarn stops instead of opening the
// menu again, with the flag back to MENUFLAG.TRN.
TEST_F(TarnE2e, TerminalClosedDuringTheGameStillPutsTheFilesBack) {
  countStarts();
  for (const char* start : {"trap '' HUP; exec \"$0\" \"$1\" 2>\"$2\"", "exec \"$0\" \"$1\" 2>\"$2\""}) {
    SCOPED_TRACE(start);
    std::filesystem::remove(folder.at("starts.log"));
    auto term = startTarnBy(start);
    const Snapshot before = playWolf(*term);
    ASSERT_FALSE(HasFailure());
    term->hangUp();
    EXPECT_EQ(term->waitForExit(), std::optional<int>(1));
    EXPECT_EQ(TakeSnapshot(wolfFolder()), before);
    EXPECT_EQ(starts(), 1);
    EXPECT_EQ(flagFiles(), std::vector<std::string>{"MENUFLAG.TRN"});
    EXPECT_EQ(folder.read("stderr.txt"), "tarn: the terminal is gone; stopped.\n");
  }
}

TEST_F(TarnE2e, TarnKilledDuringTheGameIsRecoveredByTheNextStart) {
  Snapshot before;
  {
    auto term = startTarn();
    before = playWolf(*term);
    ASSERT_FALSE(HasFailure());
    term->signal(SIGKILL);
    EXPECT_EQ(term->waitForExit(), std::optional<int>(128 + SIGKILL));
    term->signal(SIGKILL, true);                   // the game too, should the hang-up have spared it
    ASSERT_TRUE(NoneLeft("wolf3d", term->pid()));  // a game still running would hold the folder
  }
  const Snapshot swapped = TakeSnapshot(wolfFolder());
  ASSERT_NE(swapped, before);
  EXPECT_TRUE(swapped.count("vswap.org")) << Names(swapped);
  EXPECT_TRUE(folder.exists("demo/TARNDECK/MENUFLAG.WL6"));

  auto term = startTarn();
  ASSERT_TRUE(RecoveryShown(*term));
  ASSERT_TRUE(MainMenu(*term, 5));
  EXPECT_EQ(TakeSnapshot(wolfFolder()), before);
  EXPECT_TRUE(folder.exists("demo/TARNDECK/MENUFLAG.TRN"));
  EXPECT_FALSE(folder.exists("demo/TARNDECK/MENUFLAG.WL6"));
  term->sendKeys(pty_key::kEsc);
  EXPECT_EQ(term->waitForExit(), std::optional<int>(0));
}

// Ways to reach a menu from tarn's first main menu.
::testing::AssertionResult InTheMainMenu(PtyTerminal& term) { return MainMenu(term, 5); }

::testing::AssertionResult InTheGraphicsList(PtyTerminal& term) {
  if (auto shown = MainMenu(term, 5); !shown) return shown;
  term.sendKeys(pty_key::kEnter);
  if (auto shown = WolfMenu(term, "Graphics"); !shown) return shown;
  term.sendKeys(pty_key::kEnter);
  return MenuShown(term, kWolfTitle + " graphics", {{6, "Blue stone castle"}}, 6);
}

::testing::AssertionResult InTheAddonMenuAfterTheAddon(PtyTerminal& term) {
  if (auto shown = MainMenu(term, 5); !shown) return shown;
  for (int row = 6; row <= 8; ++row)
    if (auto moved = Down(term, row); !moved) return moved;
  term.sendKeys(pty_key::kEnter);
  auto addonMenu = [&] { return term.rowText(5).find("Operation Stand-in") != std::string::npos && Lit(term, 5); };
  if (auto shown = term.waitFor(addonMenu, "the add-on menu"); !shown) return shown;
  term.sendKeys(pty_key::kEnter);
  if (auto shown = term.waitForText(kWaiting); !shown) return shown;
  term.sendKeys(pty_key::kEnter);
  return term.waitFor([&] { return addonMenu() && !term.screenHolds(kWaiting); }, "the add-on menu again");
}

// The terminal closed while a menu waits, with SIGHUP ignored (as under
// nohup) or not: nothing is started any more, tarn stops with status 1 and
// one line, the flag is MENUFLAG.TRN again and the game's files are as they
// were.
TEST_F(TarnE2e, TerminalClosedInAMenuStopsTarnWithTheFolderInOrder) {
  countStarts();
  const std::string nohup = "trap '' HUP; exec \"$0\" \"$1\" 2>\"$2\"";
  const std::string plain = "exec \"$0\" \"$1\" 2>\"$2\"";
  auto inTheGameMenuAfterPlaying = [this](PtyTerminal& term) {
    playWolf(term);
    term.sendKeys(pty_key::kEnter);
    return WolfMenu(term, "Play the game");
  };
  const struct {
    const char* where;
    std::string start;
    std::function<::testing::AssertionResult(PtyTerminal&)> reach;
    int starts;  // of games and add-ons on the way there
  } cases[] = {
      {"main menu", nohup, InTheMainMenu, 0},
      {"game menu after playing", nohup, inTheGameMenuAfterPlaying, 1},
      {"graphics list", nohup, InTheGraphicsList, 0},
      {"add-on menu after the add-on", nohup, InTheAddonMenuAfterTheAddon, 1},
      {"game menu after playing, SIGHUP not ignored", plain, inTheGameMenuAfterPlaying, 1},
  };
  const std::string firstPositions = folder.read("demo/TARNDECK/MENUFLAG.TRN");
  for (const auto& test : cases) {
    SCOPED_TRACE(test.where);
    std::filesystem::remove(folder.at("starts.log"));
    folder.write("demo/TARNDECK/MENUFLAG.TRN", firstPositions);  // each case starts on the first item
    auto term = startTarnBy(test.start);
    ASSERT_TRUE(test.reach(*term));
    ASSERT_EQ(starts(), test.starts);
    const Snapshot before = TakeSnapshot(wolfFolder());

    term->hangUp();

    EXPECT_EQ(term->waitForExit(), std::optional<int>(1));
    EXPECT_EQ(starts(), test.starts);
    EXPECT_EQ(flagFiles(), std::vector<std::string>{"MENUFLAG.TRN"});
    EXPECT_EQ(TakeSnapshot(wolfFolder()), before);
    EXPECT_EQ(folder.read("stderr.txt"), "tarn: the terminal is gone; stopped.\n");
  }
}

// tarn killed while its game runs: the game holds the folder lock on, so a
// second tarn is refused and leaves the swapped files alone; once the game
// has ended the next tarn puts them back.
TEST_F(TarnE2e, AGameThatOutlivesTarnKeepsTheNextTarnOut) {
  auto term = startTarnUnderAShell();
  const Snapshot before = playWolf(*term);
  ASSERT_FALSE(HasFailure());
  const auto tarns = ProcessesNamed("tarn", term->pid());
  ASSERT_EQ(tarns.size(), 1u);
  kill(tarns[0], SIGKILL);
  ASSERT_TRUE(NoneLeft("tarn", term->pid()));
  ASSERT_EQ(ProcessesNamed("wolf3d", term->pid()).size(), 1u) << "the game ended with tarn";
  const Snapshot swapped = TakeSnapshot(wolfFolder());
  ASSERT_TRUE(swapped.count("vswap.org")) << Names(swapped);

  auto second = startTarn();
  EXPECT_EQ(second->waitForExit(), std::optional<int>(1)) << second->dump();
  EXPECT_TRUE(second->screenHolds("tarn: another tarn is running in " + demo() + "/TARNDECK")) << second->dump();
  EXPECT_EQ(TakeSnapshot(wolfFolder()), swapped);
  EXPECT_EQ(flagFiles(), std::vector<std::string>{"MENUFLAG.WL6"});

  term->sendKeys(pty_key::kEnter);  // the orphaned game reads the terminal still
  ASSERT_TRUE(NoneLeft("wolf3d", term->pid()));

  auto third = startTarn();
  ASSERT_TRUE(RecoveryShown(*third));
  ASSERT_TRUE(MainMenu(*third, 5));
  EXPECT_EQ(TakeSnapshot(wolfFolder()), before);
  EXPECT_EQ(flagFiles(), std::vector<std::string>{"MENUFLAG.TRN"});
  third->sendKeys(pty_key::kEsc);
  EXPECT_EQ(third->waitForExit(), std::optional<int>(0)) << third->dump();
}

// tarn killed while its menu program waits for a key: the menu program
// ends too (its parent-death signal), gives the terminal back, and the
// folder is free for the next tarn.
// Only tarn import reads archives (in a program of its own): while the menus
// show, neither tarn nor its menu program has the archive library mapped
// (both may be linked statically and map no shared library at all).
TEST_F(TarnE2e, TheMenusStartWithoutTheArchiveLibrary) {
  auto term = startTarn();
  ASSERT_TRUE(MainMenu(*term, 5));
  const auto menuPrograms = ProcessesNamed("tarndeck", term->pid());
  ASSERT_EQ(menuPrograms.size(), 1u);
  for (const pid_t pid : {term->pid(), menuPrograms[0]}) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    const std::string mapped((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
    ASSERT_NE(mapped.find("[stack]"), std::string::npos) << pid;
    EXPECT_EQ(mapped.find("libarchive"), std::string::npos) << pid;
  }
  term->sendKeys(pty_key::kEsc);
  EXPECT_EQ(term->waitForExit(), std::optional<int>(0)) << term->dump();
}

TEST_F(TarnE2e, KillingTarnEndsItsMenuProgram) {
  auto term = startTarnUnderAShell();
  ASSERT_TRUE(MainMenu(*term, 5));
  ASSERT_FALSE(term->inLineMode());
  const auto tarns = ProcessesNamed("tarn", term->pid());
  ASSERT_EQ(tarns.size(), 1u);
  ASSERT_EQ(ProcessesNamed("tarndeck", term->pid()).size(), 1u);

  kill(tarns[0], SIGKILL);

  EXPECT_TRUE(NoneLeft("tarndeck", term->pid()));
  EXPECT_TRUE(term->waitFor([&] { return term->inLineMode(); }, "the terminal's modes given back"));
  EXPECT_EQ(flagFiles(), std::vector<std::string>{"MENUFLAG.TRN"});
  auto next = startTarn();
  ASSERT_TRUE(MainMenu(*next, 5));
  next->sendKeys(pty_key::kEsc);
  EXPECT_EQ(next->waitForExit(), std::optional<int>(0)) << next->dump();
}

// The modes a terminal has before any program changes them.
termios FreshModes(const TarnE2e&) {
  PtyOptions options;
  options.argv = {"/bin/sleep", "5"};
  PtyTerminal probe(options);
  probe.pump(50);
  return probe.modes().value_or(termios{});
}

bool SameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
         std::equal(std::begin(a.c_cc), std::end(a.c_cc), std::begin(b.c_cc));
}

// A SIGKILL gives the menu program no chance to put the terminal back: tarn
// sets the modes it found at its start again and resets the screen before
// it says what happened.
TEST_F(TarnE2e, AMenuProgramKilledBySignalLeavesTheTerminalAsTarnFoundIt) {
  const termios fresh = FreshModes(*this);
  auto term = startTarnUnderAShell();
  ASSERT_TRUE(MainMenu(*term, 5));
  ASSERT_FALSE(term->inLineMode());
  const auto menus = ProcessesNamed("tarndeck", term->pid());
  ASSERT_EQ(menus.size(), 1u);

  kill(menus[0], SIGKILL);

  ASSERT_TRUE(term->waitForText("tarn: the menu program was ended by signal 9; stopping"));
  ASSERT_TRUE(term->modes().has_value());
  EXPECT_TRUE(SameModes(*term->modes(), fresh));
  EXPECT_TRUE(term->cursorVisible());
  EXPECT_TRUE(NoneLeft("tarn", term->pid()));
}

// A stand-in for a viewer in follow mode: it ignores the hang-up and would
// go on for ever.
void WriteStubbornViewer(const TempFolder& folder) {
  folder.write("bin/less", "#!/bin/sh\ntrap '' HUP\necho FOLLOWING \"$@\"\nwhile :; do sleep 0.1; done\n");
  fs::permissions(folder.at("bin/less"), fs::perms::owner_all);
}

// Into the main menu's "Questions and answers", which shows its document
// in the viewer.
::testing::AssertionResult OpenTheViewer(PtyTerminal& term) {
  if (!MainMenu(term, 5)) return ::testing::AssertionFailure() << "no main menu";
  const int row = term.findRow("Questions and answers");
  for (int at = 6; at <= row; ++at)
    if (!Down(term, at)) return ::testing::AssertionFailure() << "the highlight did not reach row " << at;
  term.sendKeys(pty_key::kEnter);
  return term.waitForText("FOLLOWING");
}

// Closing the terminal while the viewer follows its file: tarn ends what it
// started, in seconds, and the folder is free for the next tarn.
TEST_F(TarnE2e, AViewerThatIgnoresTheHangUpEndsWithTheTerminal) {
  WriteStubbornViewer(folder);
  auto term = run({BuiltProgram("tarn"), demo() + "/TARNDECK"},
                  {{"PATH", folder.at("bin") + ":" + std::string(std::getenv("PATH"))}});
  ASSERT_TRUE(OpenTheViewer(*term)) << term->dump();
  const pid_t session = term->pid();

  term->hangUp();

  for (const char* name : {"less", "tarndeck", "tarn", "sleep"}) EXPECT_TRUE(NoneLeft(name, session, 8000)) << name;
  EXPECT_EQ(flagFiles(), std::vector<std::string>{"MENUFLAG.TRN"});
  auto next = startTarn();
  ASSERT_TRUE(MainMenu(*next, 5));
  next->sendKeys(pty_key::kEsc);
  EXPECT_EQ(next->waitForExit(), std::optional<int>(0)) << next->dump();
}

// The menu program killed while its viewer runs: the viewer goes with it.
TEST_F(TarnE2e, KillingTheMenuProgramEndsItsViewer) {
  WriteStubbornViewer(folder);
  auto term = run({"/bin/sh", "-c", "\"$0\" \"$1\"; exec sleep 60", BuiltProgram("tarn"), demo() + "/TARNDECK"},
                  {{"PATH", folder.at("bin") + ":" + std::string(std::getenv("PATH"))}});
  ASSERT_TRUE(OpenTheViewer(*term)) << term->dump();
  const auto menus = ProcessesNamed("tarndeck", term->pid());
  ASSERT_EQ(menus.size(), 1u);

  kill(menus[0], SIGKILL);

  EXPECT_TRUE(NoneLeft("less", term->pid(), 8000));
  EXPECT_TRUE(NoneLeft("tarn", term->pid(), 8000));
  EXPECT_TRUE(term->waitForText("tarn: the menu program was ended by signal 9; stopping"));
}

}  // namespace
}  // namespace td::test
