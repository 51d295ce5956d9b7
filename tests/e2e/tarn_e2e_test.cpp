// The whole road with the real binaries: tarn on a demo installation in a
// pseudo-terminal, through the menus to a game played with patches, the
// game's files seen swapped in, and put back afterwards; an add-on with an
// end screen; and launches cut short by a killed game or a killed tarn.
#include <signal.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "e2e/pty_terminal.h"
#include "support/temp_folder.h"

namespace td::test {
namespace {

namespace fs = std::filesystem;

constexpr int kLightGrey = 7;  // the demo's highlight is 112, black on light grey
const std::string kMainTitle = "TarnDeck demo shelf";
const std::string kWolfTitle = "Wolfenstein 3-D (registered v1.4)";
const std::string kWaiting = "Press Enter to quit the game.";

// Every file of a folder with its content: the state a launch must give back.
using Snapshot = std::map<std::string, std::string>;

Snapshot TakeSnapshot(const std::string& folder) {
  Snapshot files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    files[entry.path().filename().string()] = content.str();
  }
  return files;
}

std::string Names(const Snapshot& files) {
  std::string names;
  for (const auto& [name, content] : files) names += name + " ";
  return names;
}

// Processes of a terminal session running a program called `name`.
std::vector<pid_t> ProcessesNamed(const std::string& name, pid_t session) {
  std::vector<pid_t> found;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string pid = entry.path().filename().string();
    if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream in(entry.path() / "stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto open = stat.find('('), close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    std::istringstream rest(stat.substr(close + 2));
    char state;
    long parent, processGroup, sessionId;
    if (!(rest >> state >> parent >> processGroup >> sessionId)) continue;
    if (stat.substr(open + 1, close - open - 1) == name && sessionId == session) found.push_back(std::stoi(pid));
  }
  return found;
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

::testing::AssertionResult WolfMenu(PtyTerminal& term, int litRow) {
  return MenuShown(term, kWolfTitle, {{5, "Graphics"}, {6, "Levels"}, {7, "Play the game"}}, litRow);
}

// Down, once the highlight has moved there.
::testing::AssertionResult Down(PtyTerminal& term, int toRow) {
  term.sendKeys("\x1b[B");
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

  std::unique_ptr<PtyTerminal> run(const std::vector<std::string>& argv) const {
    PtyOptions options;
    options.argv = argv;
    options.workingDirectory = folder.path();
    options.unset = {"NO_COLOR", "TARNDECK_DRIVES", "TARNDECK_HOME", "TARNDECK_PROGRAM", "TARNDECK_DEMO_NOWAIT",
                     "TARNDECK_SHELL", "TARNDECK_DOS_RUNNER"};
    return std::make_unique<PtyTerminal>(options);
  }

  std::unique_ptr<PtyTerminal> startTarn() const { return run({BuiltProgram("tarn"), demo() + "/TARNDECK"}); }

  // From the main menu into the Wolfenstein game menu and "Play the game"
  // with the demo's active patches; answers the game folder as it was.
  Snapshot playWolf(PtyTerminal& term) const {
    EXPECT_TRUE(MainMenu(term, 5));
    term.sendKeys("\r");
    EXPECT_TRUE(WolfMenu(term, 5));
    EXPECT_TRUE(Down(term, 6));
    EXPECT_TRUE(Down(term, 7));
    Snapshot before = TakeSnapshot(wolfFolder());
    term.sendKeys("\r");
    EXPECT_TRUE(term.waitForText(kWaiting));
    return before;
  }

  TempFolder folder;
};

TEST_F(TarnE2e, PlayingWithChosenPatchesShowsThemToTheGameAndPutsEverythingBack) {
  auto term = startTarn();
  ASSERT_TRUE(MainMenu(*term, 5));
  term->sendKeys("\r");
  ASSERT_TRUE(WolfMenu(*term, 5));
  EXPECT_TRUE(term->screenHolds("Blue stone castle")) << term->dump();
  EXPECT_TRUE(term->screenHolds("Castle of shadows"));

  // Graphics: the second patch, walls only.
  term->sendKeys("\r");
  ASSERT_TRUE(MenuShown(*term, kWolfTitle + " graphics", {{5, "Blue stone castle"}, {6, "Brick walls only"}}, 5));
  ASSERT_TRUE(Down(*term, 6));
  term->sendKeys("\r");
  ASSERT_TRUE(WolfMenu(*term, 5));
  EXPECT_TRUE(term->waitForText("Brick walls only"));
  EXPECT_EQ(folder.read("demo/GAMES/WOLF3D/ACTIVE.WL6"), "\"A02\",\"B01\"\r\n");

  // Levels: the second patch, which starts the game at episode two.
  ASSERT_TRUE(Down(*term, 6));
  term->sendKeys("\r");
  ASSERT_TRUE(MenuShown(*term, kWolfTitle + " levels", {{5, "Castle of shadows"}, {6, "Episode two remix"}}, 5));
  ASSERT_TRUE(Down(*term, 6));
  term->sendKeys("\r");
  ASSERT_TRUE(WolfMenu(*term, 6));
  EXPECT_TRUE(term->waitForText("Episode two remix"));
  EXPECT_EQ(folder.read("demo/GAMES/WOLF3D/ACTIVE.WL6"), "\"A02\",\"B02\"\r\n");

  ASSERT_TRUE(Down(*term, 7));
  const Snapshot before = TakeSnapshot(wolfFolder());
  term->sendKeys("\r");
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
  const Snapshot during = TakeSnapshot(wolfFolder());
  EXPECT_TRUE(during.count("vswap.org") && during.count("maphead.org")) << Names(during);

  term->sendKeys("\r");
  ASSERT_TRUE(WolfMenu(*term, 7));
  const Snapshot after = TakeSnapshot(wolfFolder());
  EXPECT_EQ(Names(after), Names(before));
  EXPECT_EQ(after, before);
  EXPECT_FALSE(folder.exists("demo/TARNDECK/MENUFLAG.TRN"));

  term->sendKeys("\x1b");
  ASSERT_TRUE(MainMenu(*term, 5));
  term->sendKeys("\x1b");
  EXPECT_EQ(term->waitForExit(), std::optional<int>(0)) << term->dump();
  // tarn leaves the flag ready for the next start.
  EXPECT_TRUE(folder.exists("demo/TARNDECK/MENUFLAG.TRN"));
  EXPECT_FALSE(folder.exists("demo/TARNDECK/MENUFLAG.END"));
}

TEST_F(TarnE2e, AddonWithAnEndScreenOfOneSecondReturnsToTheAddonMenuByItself) {
  auto term = startTarn();
  ASSERT_TRUE(MainMenu(*term, 5));
  for (int row = 6; row <= 8; ++row) ASSERT_TRUE(Down(*term, row));
  term->sendKeys("\r");
  auto addonMenuShown = [&] {
    return Lit(*term, 5) && !Lit(*term, 6) && term->rowText(5).find("Operation Stand-in") != std::string::npos &&
           term->rowText(6).find("Castle Placeholder") != std::string::npos &&
           term->trimmedRow(7) == " ║" + std::string(76, ' ') + "║";
  };
  ASSERT_TRUE(term->waitFor(addonMenuShown, "the add-on menu"));
  const std::string addonScreenTitle = term->trimmedRow(1);

  term->sendKeys("\r");
  ASSERT_TRUE(term->waitForText(kWaiting));
  EXPECT_TRUE(term->screenHolds("operatio: stand-in for Operation Stand-in")) << term->dump();
  EXPECT_TRUE(folder.exists("demo/TARNDECK/MENUFLAG.ADD"));
  term->sendKeys("\r");

  // No further key: the end screen ends after its second.
  ASSERT_TRUE(term->waitFor(
      [&] { return term->trimmedRow(1) == addonScreenTitle && addonMenuShown(); },
      "the add-on menu again, without a key"));
  term->sendKeys("\x1b");
  ASSERT_TRUE(MainMenu(*term, 8));
  term->sendKeys("\x1b");
  EXPECT_EQ(term->waitForExit(), std::optional<int>(0)) << term->dump();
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
      term->sendKeys("\x03");
    }

    ASSERT_TRUE(WolfMenu(*term, 7));
    EXPECT_EQ(TakeSnapshot(wolfFolder()), before);
    term->sendKeys("\x1b");
    ASSERT_TRUE(MainMenu(*term, 5));
    term->sendKeys("\x1b");
    EXPECT_EQ(term->waitForExit(), std::optional<int>(0));
  }
}

TEST_F(TarnE2e, TerminalClosedDuringTheGameStillPutsTheFilesBack) {
  auto term = startTarn();
  const Snapshot before = playWolf(*term);
  ASSERT_FALSE(HasFailure());
  term->hangUp();
  EXPECT_TRUE(term->waitForExit().has_value());
  EXPECT_EQ(TakeSnapshot(wolfFolder()), before);
}

TEST_F(TarnE2e, TarnKilledDuringTheGameIsRecoveredByTheNextStart) {
  Snapshot before;
  {
    auto term = startTarn();
    before = playWolf(*term);
    ASSERT_FALSE(HasFailure());
    term->signal(SIGKILL);
    EXPECT_EQ(term->waitForExit(), std::optional<int>(128 + SIGKILL));
    term->signal(SIGKILL, true);  // the game too, should the hang-up have spared it
  }
  const Snapshot swapped = TakeSnapshot(wolfFolder());
  ASSERT_NE(swapped, before);
  EXPECT_TRUE(swapped.count("vswap.org")) << Names(swapped);
  EXPECT_TRUE(folder.exists("demo/TARNDECK/MENUFLAG.WL6"));

  auto term = startTarn();
  ASSERT_TRUE(MainMenu(*term, 5));
  EXPECT_EQ(TakeSnapshot(wolfFolder()), before);
  EXPECT_TRUE(folder.exists("demo/TARNDECK/MENUFLAG.TRN"));
  EXPECT_FALSE(folder.exists("demo/TARNDECK/MENUFLAG.WL6"));
  term->sendKeys("\x1b");
  EXPECT_EQ(term->waitForExit(), std::optional<int>(0));
}

}  // namespace
}  // namespace td::test
