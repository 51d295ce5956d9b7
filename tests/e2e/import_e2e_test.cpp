// A downloaded patch installed by the real tarn import and played through
// tarn in a pseudo-terminal: a .zip with nested folders and names in mixed
// case imported into the demo's lower-case Wolfenstein folder, found in the
// game's graphics and levels lists with its document, made active, shown to
// the demo's stand-in game under the game's names, and every file put back.
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "e2e/folder_snapshot.h"
#include "e2e/pty_keys.h"
#include "e2e/pty_terminal.h"
#include "support/temp_folder.h"
#include "support/zip_archive.h"

namespace td::test {
namespace {

namespace fs = std::filesystem;

constexpr int kLightGrey = 7;  // the demo's highlight is black on light grey
const std::string kWolfTitle = "Wolfenstein 3-D (registered v1.4)";
const std::string kPatchTitle = "Castle of stand-ins";

bool Lit(const PtyTerminal& term, int row) { return term.cell(row, 4).background == kLightGrey; }

// A menu with `heading` on row 1, the rows' texts in place and the
// highlight on `litRow` alone.
::testing::AssertionResult MenuShown(PtyTerminal& term, const std::string& heading,
                                     const std::vector<std::pair<int, std::string>>& rows, int litRow) {
  return term.waitFor(
      [&] {
        if (term.trimmedRow(1).find(heading) == std::string::npos) return false;
        if (term.rowText(24).find("╝") == std::string::npos) return false;
        for (const auto& [row, text] : rows)
          if (term.rowText(row).find(text) == std::string::npos) return false;
        for (int row = 5; row <= 23; ++row)
          if (Lit(term, row) != (row == litRow)) return false;
        return true;
      },
      "\"" + heading + "\" with the highlight on row " + std::to_string(litRow));
}

::testing::AssertionResult WolfMenu(PtyTerminal& term, const std::string& litEntry) {
  return MenuLitOn(term, kWolfTitle, {"Graphics", "Levels", "Play the game"}, litEntry);
}

::testing::AssertionResult Down(PtyTerminal& term, int toRow) {
  term.sendKeys(pty_key::kDown);
  return term.waitFor([&] { return Lit(term, toRow) && !Lit(term, toRow - 1); },
                      "the highlight moved to row " + std::to_string(toRow));
}

class ImportE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    auto maker = run({BuiltProgram("tarn"), "--make-demo", folder.at("demo")});
    ASSERT_EQ(maker->waitForExit(), std::optional<int>(0)) << maker->dump();
    WriteZip(folder.at("castle.zip"), {{"Castle/DATA/Vswap.WL6", "Castle walls VSWAP\n"},
                                       {"Castle/Maps/MAPHEAD.wl6", "Castle levels MAPHEAD\n"},
                                       {"Castle/Maps/deep/GameMaps.WL6", "Castle levels GAMEMAPS\n"},
                                       {"Castle/ReadMe.TXT", "The castle patch's own document\n"}});
  }

  std::unique_ptr<PtyTerminal> run(const std::vector<std::string>& argv) const {
    PtyOptions options;
    options.argv = argv;
    options.workingDirectory = folder.path();
    options.unset = {"NO_COLOR",
                     "TARNDECK_DRIVES",
                     "TARNDECK_HOME",
                     "TARNDECK_PROGRAM",
                     "TARNDECK_DEMO_NOWAIT",
                     "TARNDECK_SHELL",
                     "TARNDECK_DOS_RUNNER",
                     "TARNDECK_PARENT_PID",
                     "LESS"};
    return std::make_unique<PtyTerminal>(options);
  }

  std::string wolfFolder() const { return folder.at("demo/GAMES/WOLF3D"); }

  // From the game menu into a list, to the entry on `row`, chosen with Enter.
  void choose(PtyTerminal& term, const std::string& menuEntry, const std::string& word, int row) const {
    term.sendKeys(pty_key::kEnter);
    // The list opens on the active patch, the second entry after "Original ...".
    ASSERT_TRUE(MenuShown(term, kWolfTitle + " " + word, {{row, kPatchTitle}}, 6));
    for (int at = 7; at <= row; ++at) ASSERT_TRUE(Down(term, at));
    term.sendKeys(pty_key::kEnter);
    ASSERT_TRUE(WolfMenu(term, menuEntry));
  }

  TempFolder folder;
};

TEST_F(ImportE2e, AnImportedPatchIsListedPlayedWithAndPutBack) {
  auto import = run({BuiltProgram("tarn"), "import", "WL6", "castle.zip", "--title", kPatchTitle, "--program",
                     folder.at("demo/TARNDECK")});
  ASSERT_EQ(import->waitForExit(), std::optional<int>(0)) << import->dump();
  for (const char* line :
       {"copied Castle/DATA/Vswap.WL6 to vswap.c01 (graphics)",
        "copied Castle/Maps/MAPHEAD.wl6 to maphead.c01 (levels)",
        "copied Castle/Maps/deep/GameMaps.WL6 to gamemaps.c01 (levels)",
        "copied Castle/ReadMe.TXT to readme.c01 (document)", "added C01 \"Castle of stand-ins\" to GRAPHICS.WL6",
        "added C01 \"Castle of stand-ins\" to LEVELS.WL6"})
    EXPECT_TRUE(import->screenHolds(line)) << line << "\n" << import->dump();

  auto term = run({BuiltProgram("tarn"), folder.at("demo/TARNDECK")});
  ASSERT_TRUE(MenuShown(*term, "TarnDeck demo shelf", {{5, kWolfTitle}}, 5));
  term->sendKeys(pty_key::kEnter);
  ASSERT_TRUE(WolfMenu(*term, "Graphics"));

  // The graphics list has the patch last, after "Original graphics" and the
  // demo's two, and ? shows its document.
  term->sendKeys(pty_key::kEnter);
  ASSERT_TRUE(MenuShown(*term, kWolfTitle + " graphics", {{8, kPatchTitle}}, 6));
  ASSERT_TRUE(Down(*term, 7));
  ASSERT_TRUE(Down(*term, 8));
  term->sendKeys("?");
  ASSERT_TRUE(term->waitForText("The castle patch's own document")) << term->dump();
  term->sendKeys("q");
  ASSERT_TRUE(MenuShown(*term, kWolfTitle + " graphics", {{8, kPatchTitle}}, 8));
  term->sendKeys(pty_key::kEnter);
  ASSERT_TRUE(WolfMenu(*term, "Graphics"));
  ASSERT_TRUE(MoveToEntry(*term, "Levels"));
  choose(*term, "Levels", "levels", 8);
  ASSERT_FALSE(HasFailure());
  EXPECT_EQ(TakeSnapshot(wolfFolder()).at("ACTIVE.WL6"), "\"C01\",\"C01\"\r\n");

  ASSERT_TRUE(MoveToEntry(*term, "Play the game"));
  const Snapshot before = TakeSnapshot(wolfFolder());
  term->sendKeys(pty_key::kEnter);
  ASSERT_TRUE(term->waitForText("Press Enter to quit the game."));
  const std::pair<const char*, const char*> seen[] = {
      {"vswap.wl6", "Castle walls VSWAP"},
      {"maphead.wl6", "Castle levels MAPHEAD"},
      {"gamemaps.wl6", "Castle levels GAMEMAPS"},
      {"vgahead.wl6", "original"},  // the patch has no VGA files
  };
  for (const auto& [file, firstLine] : seen) {
    const int row = term->findRow(std::string(file) + " ");
    ASSERT_NE(row, 0) << file << "\n" << term->dump();
    EXPECT_NE(term->rowText(row).find(firstLine), std::string::npos) << term->dump();
  }
  term->sendKeys(pty_key::kEnter);
  ASSERT_TRUE(WolfMenu(*term, "Play the game"));
  EXPECT_EQ(TakeSnapshot(wolfFolder()), before);
  term->sendKeys(pty_key::kEsc);
  ASSERT_TRUE(MenuShown(*term, "TarnDeck demo shelf", {{5, kWolfTitle}}, 5));
  term->sendKeys(pty_key::kEsc);
  EXPECT_EQ(term->waitForExit(), std::optional<int>(0)) << term->dump();
}

}  // namespace
}  // namespace td::test
