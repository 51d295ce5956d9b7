// An import of files that a listed patch already has (the same sizes and
// checksums): with someone to ask, tarn import names that patch and asks;
// without (a script), it warns and imports as ever. Files that differ, in
// one byte or in one file of the set, are no such case.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tarn/import/import_shelf.h"

namespace td::test {
namespace {

const std::string kSaid =
    "the patch C01 of GRAPHICS.WL6 and LEVELS.WL6 already has these files (the same sizes and checksums)";

// The shelf with the castle imported once, as C01, from a folder or a .zip.
struct Imported {
  explicit Imported(bool zipped) : source(shelf.patch(kGraphicsPatch + kLevelsPatch, zipped)) {
    const Outcome first = shelf.import(source);
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_NE(first.out.find("patch ID C01"), std::string::npos) << first.out;
  }
  Shelf shelf;
  std::string source;
};

TEST(ImportSameFilesTest, AScriptIsWarnedAndTheImportGoesOn) {
  for (bool zipped : {false, true}) {
    SCOPED_TRACE(zipped ? "zip" : "folder");
    Imported imported(zipped);
    const Outcome again = imported.shelf.import(imported.source);
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_NE(again.err.find("tarn import: a warning: " + kSaid + "\n"), std::string::npos) << again.err;
    EXPECT_NE(again.out.find("patch ID C02"), std::string::npos) << again.out;
    EXPECT_TRUE(imported.shelf.folder.exists("GAME/vswap.c02"));
  }
}

TEST(ImportSameFilesTest, SomeoneAtATerminalIsAskedAndNoKeepsEverything) {
  const struct {
    bool yes;
    int status;
  } answers[] = {{true, 0}, {false, 1}};
  for (const auto& answer : answers) {
    SCOPED_TRACE(answer.yes ? "yes" : "no");
    Imported imported(true);
    const Files game = imported.shelf.game(), program = imported.shelf.program();
    std::vector<std::string> asked;
    ImportOptions options = imported.shelf.options(imported.source);
    options.ask = [&](const std::string& question) {
      asked.push_back(question);
      return answer.yes;
    };
    const Outcome again = imported.shelf.import(options);
    EXPECT_EQ(again.status, answer.status) << again.err;
    EXPECT_EQ(asked, std::vector<std::string>{"Import them again as C02?"});
    EXPECT_NE(again.out.find("tarn import: " + kSaid + "\n"), std::string::npos) << again.out;
    EXPECT_EQ(again.err.find("warning"), std::string::npos) << again.err;
    EXPECT_EQ(imported.shelf.folder.exists("GAME/vswap.c02"), answer.yes);
    if (!answer.yes) {
      EXPECT_NE(again.out.find("Nothing was imported.\n"), std::string::npos) << again.out;
      EXPECT_EQ(imported.shelf.game(), game);
      EXPECT_EQ(imported.shelf.program(), program);
    }
  }
}

// The same names and sizes are not the same files; a part of a patch's
// files is still files it has; a dry run only warns.
TEST(ImportSameFilesTest, OnlyTheSameFilesAskAndADryRunWarns) {
  Files oneByte = kGraphicsPatch + kLevelsPatch;
  oneByte["Castle/Walls/VSWAP.WL6"] = "patch wallz";  // the same size
  Files oneMore = kGraphicsPatch + kLevelsPatch;
  oneMore["Castle/Art/AUDIOHED.WL6"] = "sounds";
  oneMore["Castle/Art/AUDIOT.WL6"] = "sounds";
  const struct {
    const char* name;
    Files files;
    bool dryRun;
    bool same;
  } cases[] = {
      {"one byte differs", oneByte, false, false},
      {"a family more than the patch has", oneMore, false, false},
      {"the graphics alone", kGraphicsPatch, false, true},
      {"the same files, a dry run", kGraphicsPatch + kLevelsPatch, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Imported imported(false);
    ImportOptions options = imported.shelf.options(imported.shelf.patch(c.files, true, "other"));
    options.dryRun = c.dryRun;
    bool asked = false;
    options.ask = [&](const std::string&) { return asked = true; };
    const Outcome again = imported.shelf.import(options);
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(asked, c.same && !c.dryRun);
    EXPECT_EQ(again.err.find("a warning: the patch C01") != std::string::npos, c.same && c.dryRun) << again.err;
  }
}

// A copy of the game's own files (the game folder given as the patch) is
// no patch: its Original entry plays them already. A script is warned, and
// someone at a terminal asked.
TEST(ImportSameFilesTest, TheGamesOwnFilesAreNamedAsSuch) {
  const std::string said =
      "these are the game's own files (the same sizes and checksums), which its Original entry 000 plays already";
  const Files own = {
      {"copy/VSWAP.WL6", "own vswap"}, {"copy/maphead.wl6", "own maphead"}, {"copy/GAMEMAPS.WL6", "own gamemaps"}};
  for (bool terminal : {false, true}) {
    SCOPED_TRACE(terminal ? "terminal" : "script");
    Shelf shelf;
    const Files game = shelf.game(), program = shelf.program();
    ImportOptions options = shelf.options(shelf.patch(own, true, "copy"));
    std::vector<std::string> asked;
    if (terminal)
      options.ask = [&](const std::string& question) {
        asked.push_back(question);
        return false;
      };
    const Outcome imported = shelf.import(options);
    if (terminal) {
      EXPECT_EQ(imported.status, 1);
      EXPECT_EQ(asked, std::vector<std::string>{"Import them all the same as C01?"});
      EXPECT_NE(imported.out.find("tarn import: " + said + "\n"), std::string::npos) << imported.out;
      EXPECT_EQ(shelf.game(), game);
      EXPECT_EQ(shelf.program(), program);
    } else {
      EXPECT_EQ(imported.status, 0) << imported.err;
      EXPECT_NE(imported.err.find("tarn import: a warning: " + said + "\n"), std::string::npos) << imported.err;
      EXPECT_TRUE(shelf.folder.exists("GAME/vswap.c01"));
    }
  }
}

}  // namespace
}  // namespace td::test
