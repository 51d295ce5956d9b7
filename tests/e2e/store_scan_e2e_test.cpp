// tarn scan with no folder, the real program on a HOME holding games where
// Steam and GOG put them: it lists each store folder with a game and its
// add-game line, names a second copy of an edition as not added, adds the
// first copies with --add, and writes in a store's folder only what
// add-game writes in any game folder. Its walk below a folder reads each
// folder once and looks up no entry whose kind the directory gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

#include "e2e/pty_terminal.h"
#include "install/games.h"
#include "support/store_shelf.h"
#include "support/syscall_faults.h"
#include "tarn/setup/setup_fixture.h"

namespace td::test {
namespace {

namespace fs = std::filesystem;

std::map<std::string, std::optional<std::string>> HomeOf(const std::string& home) {
  return {{"HOME", home},
          {"XDG_DATA_HOME", std::nullopt},
          {"TARNDECK_HOME", std::nullopt},
          {"TARNDECK_DRIVES", std::nullopt},
          {"TARNDECK_PROGRAM", std::nullopt}};
}

CapturedRun Tarn(const std::vector<std::string>& arguments, const std::string& home) {
  std::vector<std::string> argv = {BuiltProgram("tarn")};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return RunCaptured(argv, home, HomeOf(home));
}

// What a scan of the shelf prints: each folder new, its add-game line, and
// for every copy after the first of an edition the word that it is not
// added (once added, the reason is that TARNDECK.CFG lists it).
std::string ScanLines(const StoreShelf& shelf, bool added) {
  std::map<std::string, std::string> first;
  std::string out;
  for (const std::string& folder : shelf.games) {
    const install::GameEdition* game = nullptr;
    for (const install::GameEdition& edition : install::kGames)
      if (fs::exists(folder + "/VSWAP." + std::string(edition.dataId))) game = game ? game : &edition;
    const std::string id(game->id);
    out += folder + ": " + id + " " + std::string(game->title) + ", new\n";
    out += "  " + id + " release: unknown release\n";
    out += "  tarn add-game '" + folder + "'" + (game->programsKnown ? "" : " --command COMMAND") + "\n";
    const auto [at, fresh] = first.insert({id, folder});
    if (!fresh && added && game->programsKnown)
      out += "  (TARNDECK.CFG lists " + id + " already, for another folder)\n";
    else if (!fresh)
      out += "  (not added: a second copy of " + id + ", after " + at->second + ")\n";
  }
  return out + "tarn scan: " + std::to_string(shelf.games.size()) + " game folders, " +
         std::to_string(shelf.games.size()) + " new\n";
}

// The first of `lines` that `out` lacks in that order ("" for none): the
// scan's own lines, with add-game's report of each game added between them.
std::string MissingInOrder(const std::string& out, const std::string& lines) {
  std::size_t from = 0;
  for (std::size_t at = 0; at < lines.size(); at = lines.find('\n', at) + 1) {
    const std::string line = lines.substr(at, lines.find('\n', at) - at + 1);
    const std::size_t found = out.find(line, from);
    if (found == std::string::npos || (found > 0 && out[found - 1] != '\n')) return line;
    from = found + line.size();
  }
  return "";
}

// Every file below `folder` with its bytes.
std::map<std::string, std::string> Tree(const std::string& folder) { return TreeSnapshot(folder); }

// The names add-game writes into a plain game folder of the edition.
std::set<std::string> WrittenByAddGame(const std::string& extension) {
  TempFolder plain;
  WriteGameFiles(plain, "game", extension);
  plain.write(std::string("game/") + (extension == "WL6" ? "WOLF3D.EXE" : "SPEAR.EXE"), "MZ");
  plain.makeFolder("home");
  const std::string home = fs::canonical(plain.path()).string() + "/home";
  const auto before = Tree(plain.at("game"));
  EXPECT_EQ(Tarn({"init"}, home).status, 0);
  const CapturedRun added = Tarn({"add-game", plain.at("game")}, home);
  EXPECT_EQ(added.status, 0) << added.err;
  std::set<std::string> written;
  for (const auto& [name, bytes] : Tree(plain.at("game")))
    if (before.count(name) == 0) written.insert(name);
  return written;
}

class StoreScanE2e : public ::testing::Test {
 protected:
  StoreScanE2e() : shelf_(WriteStoreShelf(folder_)) {}
  TempFolder folder_;
  StoreShelf shelf_;
};

TEST_F(StoreScanE2e, ListsTheStoresGamesAndAddsTheFirstCopies) {
  ASSERT_EQ(Tarn({"init"}, shelf_.home).status, 0);
  const CapturedRun listed = Tarn({"scan"}, shelf_.home);
  EXPECT_EQ(listed.status, 0) << listed.err;
  EXPECT_EQ(listed.err, "");
  EXPECT_EQ(listed.out, ScanLines(shelf_, false));

  const std::string root = fs::canonical(folder_.path()).string();
  const auto before = Tree(root);
  const CapturedRun added = Tarn({"scan", "--add"}, shelf_.home);
  EXPECT_EQ(added.status, 0) << added.err;
  EXPECT_EQ(MissingInOrder(added.out, ScanLines(shelf_, true)), "") << added.out;
  for (const std::string& game : {shelf_.games[1], shelf_.games[2]})
    EXPECT_NE(added.out.find(" in " + game + "\n"), std::string::npos) << game;
  const std::string config = folder_.read("home/.local/share/tarndeck/TARNDECK.CFG");
  EXPECT_NE(config.find("WL6 Wolfenstein 3-D"), std::string::npos) << config;
  EXPECT_NE(config.find("SOD Spear of Destiny"), std::string::npos) << config;
  EXPECT_NE(config.find("\\lib1\\steamapps\\common\\Wolfenstein 3D\\base\\m1"), std::string::npos) << config;
  EXPECT_EQ(config.find("GOG Games"), std::string::npos) << config;
  EXPECT_EQ(config.find("\\lib2\\"), std::string::npos) << config;

  // Below the stores' folders only the files add-game writes in any game
  // folder are new, in the two folders added, and nothing else changed.
  const std::string wolf = shelf_.games[1].substr(root.size()), spear = shelf_.games[2].substr(root.size());
  std::set<std::string> expected;
  for (const std::string& name : WrittenByAddGame("WL6")) expected.insert(wolf + name);
  for (const std::string& name : WrittenByAddGame("SOD")) expected.insert(spear + name);
  ASSERT_FALSE(expected.empty());
  std::set<std::string> written;
  for (const auto& [name, bytes] : Tree(root)) {
    if (name.rfind("/home/.local/share/tarndeck", 0) == 0) continue;
    const auto was = before.find(name);
    if (was == before.end())
      written.insert(name);
    else
      EXPECT_EQ(bytes, was->second) << name;
  }
  EXPECT_EQ(written, expected);
}

TEST_F(StoreScanE2e, AHomeWithoutStoresSaysSo) {
  TempFolder empty;
  empty.makeFolder("home");
  const std::string home = fs::canonical(empty.path()).string() + "/home";
  const CapturedRun listed = Tarn({"scan"}, home);
  EXPECT_EQ(listed.status, 0) << listed.err;
  EXPECT_EQ(listed.out,
            "tarn scan: no Steam or GOG game folder found; tarn scan DIR looks below DIR\n"
            "tarn scan: 0 game folders, 0 new\n");
}

TEST_F(StoreScanE2e, ABrokenLibraryListIsNamedAndTheRestListed) {
  folder_.write("home/.local/share/Steam/steamapps/libraryfolders.vdf", "\"libraryfolders\" {");
  const CapturedRun listed = Tarn({"scan"}, shelf_.home);
  EXPECT_EQ(listed.status, 0);
  EXPECT_EQ(listed.err, "tarn scan: " + shelf_.home +
                            "/.local/share/Steam/steamapps/libraryfolders.vdf: line 1: a block is not closed\n");
  EXPECT_EQ(listed.out.find("/lib1/"), std::string::npos);
  EXPECT_NE(listed.out.find(shelf_.games[3] + ": SOD"), std::string::npos);
}

// A shelf of 4 x 6 x 6 x 4 folders with one game deep in it: the scan opens
// each folder once and looks up no entry's kind, as the directory tells it.
// Counted over what a scan of an empty folder makes (tarn's start, the
// program folder), so that a build's own start-up does not count.
TEST(ScanWalkE2e, EachFolderReadOnceWithoutLookUps) {
  if (!CanInjectFaults()) GTEST_SKIP() << "strace cannot trace here";
  TempFolder t;
  int folders = 1;
  for (int a = 0; a < 4; ++a, ++folders)
    for (int b = 0; b < 6; ++b, ++folders)
      for (int c = 0; c < 6; ++c, ++folders)
        for (int d = 0; d < 4; ++d, ++folders)
          t.write("shelf/" + std::to_string(a) + "/" + std::to_string(b) + "/" + std::to_string(c) + "/" +
                      std::to_string(d) + "/notes.txt",
                  "");
  WriteGameFiles(t, "shelf/3/5/5/3", "WL6");
  t.makeFolder("empty");
  t.makeFolder("home");
  const auto environment = HomeOf(t.at("home"));
  const auto scanOf = [&](const std::string& folder) {
    return std::vector<std::string>{BuiltProgram("tarn"), "scan", t.at(folder), "--program", t.at("TD")};
  };
  const CapturedRun run = RunCaptured(scanOf("shelf"), t.path(), environment);
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_NE(run.out.find("/3/5/5/3: WL6"), std::string::npos) << run.out;
  const auto count = [&](const std::string& calls, const std::string& folder) {
    return CountSyscalls(calls, scanOf(folder), t.path(), environment);
  };
  const std::string opening = "open,openat", lookingUp = "stat,lstat,newfstatat,statx";
  const int opens = count(opening, "shelf"), lookUps = count(lookingUp, "shelf");
  const int baseOpens = count(opening, "empty"), baseLookUps = count(lookingUp, "empty");
  ASSERT_GE(std::min({opens, lookUps, baseOpens, baseLookUps}), 0);
  // The game folder looked at closer (its editions, then its release: a
  // look-up of each data file's size) costs a few dozen; a look-up per entry
  // or a second open per folder would be hundreds.
  EXPECT_LE(opens - baseOpens, folders + 5) << folders << " folders";
  EXPECT_LE(lookUps - baseLookUps, 60) << folders << " folders";
}

}  // namespace
}  // namespace td::test
