// The preview of a launch script against what the interpreter then does
// with the same script on the same disk: the renames it lists are those
// the run makes, in their order, and the preview itself changes nothing.
#include "platform/interpreter/script_preview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "interpreter_fixture.h"
#include "platform/dos/rename_observer.h"
#include "platform/text/text.h"

namespace td::interpreter_test {
namespace {

// A game's launch with graphics A01 and levels B01, as the menu program
// writes it: swap in where a patch has its marker, the game, put back.
// The game folder is named in the cd line, so that a case can give its own.
const std::string kFolderLine = "cd C:\\GAMES\\WOLF3D";
const std::vector<std::string> kLaunch = {
    "@echo off",
    "C:",
    kFolderLine,
    "if \"%1\"==\"recover\" goto recover",
    "if exist MAPHEAD.ORG goto end2",
    "if exist VSWAP.ORG goto end2",
    "if exist MAPHEAD.B01 ren ?A???A*.WL6 ?A???A*.ORG",
    "if exist MAPHEAD.B01 ren ?A???A*.B01 ?A???A*.WL6",
    "if exist AUDIOHED.A01 ren AUD*.WL6 AUD*.ORG",
    "if exist AUDIOHED.A01 ren AUD*.A01 AUD*.WL6",
    "if exist VSWAP.A01 ren VSWAP.WL6 VSWAP.ORG",
    "if exist VSWAP.A01 ren VSWAP.A01 VSWAP.WL6",
    "WOLF3D -e 2",
    ": recover",
    "if exist MAPHEAD.ORG ren ?A???A*.WL6 ?A???A*.B01",
    "if exist MAPHEAD.ORG ren ?A???A*.ORG ?A???A*.WL6",
    "if exist AUDIOHED.ORG ren AUD*.WL6 AUD*.A01",
    "if exist AUDIOHED.ORG ren AUD*.ORG AUD*.WL6",
    "if exist VSWAP.ORG ren VSWAP.WL6 VSWAP.A01",
    "if exist VSWAP.ORG ren VSWAP.ORG VSWAP.WL6",
    "goto end",
    ":end2",
    "cd ..\\",
    "echo Needed to recover...",
    "goto end",
    ":end",
    "C:",
    "cd C:\\TD",
};

// Every rename the run makes, "OLD NEW" as spelt on disk.
class RenameRecorder : public RenameObserver {
 public:
  int beforeRenames(const std::vector<RenameStep>&) override { return 0; }
  void renamed(const RenameStep& step) override { done.push_back(step.from + " " + step.to); }
  std::vector<std::string> done;
};

struct PreviewCase {
  const char* name;
  std::vector<std::string> gameFolder;  // entries as InterpreterFixture::populateFolder takes them
  std::string madeByGame;               // a file the game writes while it runs; empty: none
  bool started;                         // whether the script would run the game
  std::size_t swapIns;                  // how many files go in before the game
  std::string folder = "WOLF3D";        // in C:\GAMES
};

// The launch for a game in C:\GAMES\`folder`.
std::vector<std::string> LaunchIn(const std::string& folder) {
  std::vector<std::string> lines = kLaunch;
  std::replace(lines.begin(), lines.end(), kFolderLine, "cd C:\\GAMES\\" + folder);
  return lines;
}

const std::vector<std::string> kGame = {"*WOLF3D.EXE", "MAPHEAD.WL6", "GAMEMAPS.WL6", "AUDIOHED.WL6",
                                        "AUDIOT.WL6",  "VSWAP.WL6",   "SAVEGAM0.WL6"};

std::vector<std::string> With(std::vector<std::string> entries, const std::vector<std::string>& more) {
  entries.insert(entries.end(), more.begin(), more.end());
  return entries;
}

const PreviewCase kCases[] = {
    {"graphics and levels with a save of the levels",
     With(kGame, {"MAPHEAD.B01", "GAMEMAPS.B01", "SAVEGAM1.B01", "AUDIOHED.A01", "AUDIOT.A01", "VSWAP.A01"}), "", true,
     12},
    {"levels only", With(kGame, {"MAPHEAD.B01", "GAMEMAPS.B01"}), "", true, 5},
    {"no patch here", kGame, "", true, 0},
    {"names in lower case", {"*wolf3d.exe", "maphead.wl6", "gamemaps.wl6", "maphead.b01", "gamemaps.b01"}, "", true, 4},
    {"the game saves in the levels", With(kGame, {"MAPHEAD.B01", "GAMEMAPS.B01"}), "SAVEGAM4.WL6", true, 5},
    {"an earlier swap still there", With(kGame, {"MAPHEAD.ORG", "MAPHEAD.B01"}), "", false, 0},
    {"a folder with blanks", With(kGame, {"MAPHEAD.B01", "GAMEMAPS.B01"}), "", true, 5, "WOLF 3D  II"},
};

class ScriptPreviewTest : public ::testing::TestWithParam<PreviewCase> {};

TEST_P(ScriptPreviewTest, ListsTheRenamesTheRunMakesAndChangesNothing) {
  const PreviewCase& test = GetParam();
  InterpreterFixture fixture("/bin/dos-runner");
  const std::string folder = fixture.c() + "/GAMES/" + test.folder;
  InterpreterFixture::populateFolder(folder, test.gameFolder);
  fixture.populate({"TD/"});
  const std::vector<std::string> launch = LaunchIn(test.folder);
  std::string script;
  for (const std::string& line : launch) script += line + "\r\n";
  WriteFile(fixture.c() + "/TD/TARNDECK.BAT", script);

  const auto before = Snapshot(fixture.root());
  const LaunchPreview preview = PreviewLaunch(launch, fixture.disk());
  EXPECT_EQ(Snapshot(fixture.root()), before);
  EXPECT_EQ(preview.folder, folder);
  EXPECT_EQ(preview.notStarted.empty(), test.started) << preview.notStarted;

  RenameRecorder recorder;
  fixture.disk().setRenameObserver(&recorder);
  fixture.runner.onRun = [&](const std::vector<std::string>&, const std::string&) {
    if (!test.madeByGame.empty()) WriteFile(folder + "/" + test.madeByGame, "saved");
    return 0;
  };
  fixture.interpreter.runBatch("C:\\TD\\TARNDECK.BAT", {});
  EXPECT_EQ(fixture.runner.calls.size(), test.started ? 1u : 0u);
  if (!test.started) {
    EXPECT_TRUE(recorder.done.empty());
    return;
  }
  EXPECT_EQ(preview.game, "WOLF3D -e 2");
  EXPECT_EQ(preview.swapIn.size(), test.swapIns);

  // The run's renames are the preview's, in order; a file the game made
  // joins the put-back only under a pattern the preview names for it.
  std::vector<std::string> listed = preview.swapIn;
  listed.insert(listed.end(), preview.putBack.begin(), preview.putBack.end());
  std::vector<std::string> unlisted;
  for (const std::string& rename : recorder.done)
    if (std::find(listed.begin(), listed.end(), rename) == listed.end()) unlisted.push_back(rename);
  std::erase_if(recorder.done, [&](const std::string& rename) {
    return std::find(unlisted.begin(), unlisted.end(), rename) != unlisted.end();
  });
  EXPECT_EQ(recorder.done, listed);
  EXPECT_EQ(unlisted.size(), test.madeByGame.empty() ? 0u : 1u);
  for (const std::string& rename : unlisted) {
    const std::string made = rename.substr(0, rename.find(' '));
    EXPECT_EQ(made, test.madeByGame);
    EXPECT_TRUE(std::any_of(preview.alsoPutBack.begin(), preview.alsoPutBack.end(), [&](const std::string& also) {
      return WildcardMatch(also.substr(0, also.find(' ')), made);
    })) << rename;
  }
}

INSTANTIATE_TEST_SUITE_P(Launches, ScriptPreviewTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PreviewCase>& info) {
                           std::string name = info.param.name;
                           std::replace_if(
                               name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                           return name;
                         });

// The lines tarn prints: a folder with an earlier swap says why instead of
// listing renames; otherwise the two halves and the game between them.
TEST(ScriptPreviewLines, SayWhyOrListBothHalves) {
  InterpreterFixture fixture("/bin/dos-runner");
  const std::string folder = fixture.c() + "/GAMES/WOLF3D";
  InterpreterFixture::populateFolder(folder, With(kGame, {"VSWAP.A01"}));
  const LaunchPreview preview = PreviewLaunch(kLaunch, fixture.disk());
  const std::vector<std::string> expected = {
      "In " + folder + ":",    "Before the game:",           "  ren VSWAP.WL6 VSWAP.ORG", "  ren VSWAP.A01 VSWAP.WL6",
      "The game: WOLF3D -e 2", "After the game (put back):", "  ren VSWAP.WL6 VSWAP.A01", "  ren VSWAP.ORG VSWAP.WL6"};
  EXPECT_EQ(PreviewLines(preview), expected);

  InterpreterFixture::populateFolder(folder, {"VSWAP.ORG"});
  const std::vector<std::string> refused = PreviewLines(PreviewLaunch(kLaunch, fixture.disk()));
  ASSERT_EQ(refused.size(), 2u);
  EXPECT_EQ(refused[0], "In " + folder + ":");
  EXPECT_NE(refused[1].find("VSWAP.ORG"), std::string::npos) << refused[1];
}

// A game line that names a wrapper: the preview says what the wrapper
// runs, its engine and command line with the game line's arguments in
// place of %1 to %9 and no blanks for those not given.
TEST(ScriptPreviewLines, NameWhatAWrapperOnTheGameLineRuns) {
  InterpreterFixture fixture("/bin/dos-runner");
  InterpreterFixture::populateFolder(fixture.c() + "/GAMES/WOLF3D", kGame);
  const WrapperLookup wrapperOf = [](const std::string& word) -> std::optional<WrapperRun> {
    if (text::EqualIgnoringCase(word, "TDWL6")) return WrapperRun{"Wolf4SDL", "C:\\PORTS\\WOLF4SDL --nowait"};
    if (text::EqualIgnoringCase(word, "TDWL6_2")) return WrapperRun{"DOSBox", "WOLF3D.EXE"};
    return std::nullopt;
  };
  const struct {
    std::string gameLine;
    std::string runs;  // the line after "The game: ..."; empty: none
  } cases[] = {
      {"TDWL6 -tedlevel 3", "  which runs Wolf4SDL: C:\\PORTS\\WOLF4SDL --nowait -tedlevel 3"},
      {"tdwl6 ", "  which runs Wolf4SDL: C:\\PORTS\\WOLF4SDL --nowait"},
      {"TDWL6_2 -x \"Blake  Stone\"", "  which runs DOSBox: WOLF3D.EXE -x \"Blake  Stone\""},
      {"WOLF3D -e 2", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gameLine);
    std::vector<std::string> script = kLaunch;
    std::replace(script.begin(), script.end(), std::string("WOLF3D -e 2"), c.gameLine);
    const std::vector<std::string> lines = PreviewLines(PreviewLaunch(script, fixture.disk(), wrapperOf));
    const auto game = std::find_if(lines.begin(), lines.end(),
                                   [](const std::string& line) { return line.rfind("The game: ", 0) == 0; });
    ASSERT_NE(game, lines.end());
    EXPECT_EQ(*game, "The game: " + text::RightTrimmed(c.gameLine));
    ASSERT_NE(game + 1, lines.end());
    EXPECT_EQ(game[1], c.runs.empty() ? "After the game (put back):" : c.runs);
  }
}

// A put-back pattern is said to take a new saved game only when a saved
// game's name matches it: a graphics family's pattern takes none.
TEST(ScriptPreviewLines, OnlyAPatternASaveMatchesIsSaidToTakeANewSave) {
  const struct {
    std::string also;  // "PATTERN TARGET"
    std::string line;
  } cases[] = {
      {"?A???A*.WL6 ?A???A*.B01",
       "  and any file the game makes that matches ?A???A*.WL6 (such as a new saved game) goes to ?A???A*.B01"},
      {"SAVEGAM?.SOD SAVEGAM?.B01",
       "  and any file the game makes that matches SAVEGAM?.SOD (such as a new saved game) goes to SAVEGAM?.B01"},
      {"AUD*.WL6 AUD*.A01", "  and any file the game makes that matches AUD*.WL6 goes to AUD*.A01"},
      {"VGA*.WL6 VGA*.A01", "  and any file the game makes that matches VGA*.WL6 goes to VGA*.A01"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.also);
    LaunchPreview preview;
    preview.folder = "/games/WOLF3D";
    preview.game = "WOLF3D";
    preview.alsoPutBack = {c.also};
    EXPECT_EQ(PreviewLines(preview).back(), c.line);
  }
}

}  // namespace
}  // namespace td::interpreter_test
