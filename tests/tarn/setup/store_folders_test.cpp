// The stores' game folders below a HOME: every Steam library (native, the
// ~/.steam link, Flatpak, libraryfolders.vdf, an older config.vdf) and
// GOG's layouts, each once; a list file that cannot be read is told
// about and the rest still found.
#include "tarn/setup/store_folders.h"

#include <gtest/gtest.h>

#include "install/games.h"
#include "install/store_folders.h"
#include "support/store_shelf.h"
#include "tarn/setup/game_folders.h"

namespace td::setup {
namespace {

using test::TempFolder;

TEST(StoreFolders, EveryLibraryAndLayoutOnce) {
  TempFolder t;
  const test::StoreShelf shelf = test::WriteStoreShelf(t);
  const StoreSearch search = FindStoreFolders(shelf.home);
  EXPECT_EQ(search.problems, std::vector<std::string>{});
  EXPECT_EQ(GameFoldersOf(search.folders), shelf.games);
  // The folder of the table without data files is looked at, not listed.
  EXPECT_NE(std::find(search.folders.begin(), search.folders.end(),
                      shelf.home + "/.local/share/Steam/steamapps/common/Spear of Destiny/base"),
            search.folders.end());
}

TEST(StoreFolders, AListFileThatCannotBeReadIsNamed) {
  TempFolder t;
  const test::StoreShelf shelf = test::WriteStoreShelf(t);
  const std::string list = shelf.home + "/.local/share/Steam/steamapps/libraryfolders.vdf";
  t.write("home/.local/share/Steam/steamapps/libraryfolders.vdf", "\"libraryfolders\"\n{\n\"0\" { \"path\" \"/x");
  const StoreSearch search = FindStoreFolders(shelf.home);
  EXPECT_EQ(search.problems, std::vector<std::string>{list + ": line 3: a quote is not closed"});
  std::vector<std::string> without;
  for (const std::string& game : shelf.games)
    if (game.find("/lib1/") == std::string::npos) without.push_back(game);
  EXPECT_EQ(GameFoldersOf(search.folders), without);
}

TEST(StoreFolders, NoStoreNoFolders) {
  TempFolder t;
  t.makeFolder("home");
  EXPECT_TRUE(FindStoreFolders(t.at("home")).folders.empty());
  EXPECT_TRUE(FindStoreFolders("").folders.empty());
}

// Each folder of the store table names an edition of the games table.
TEST(StoreFolders, TheTableNamesKnownEditions) {
  for (const install::StoreGameFolder& folder : install::kSteamGameFolders)
    EXPECT_NE(install::GameById(folder.gameId), nullptr) << folder.folder;
}

}  // namespace
}  // namespace td::setup
