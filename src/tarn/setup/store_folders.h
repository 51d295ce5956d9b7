#pragma once
// The folders where the stores put their games, below a HOME: every Steam
// library (the roots of a native, a ~/.steam and a Flatpak install, and the
// libraries their list files name) with the game folders of the store
// table (install/store_folders.h), and the data folders of each game below
// GOG's games folder. Links are resolved, so a folder reached two ways is
// found once, in the order of the table.
#include <string>
#include <vector>

namespace td::setup {

struct StoreSearch {
  std::vector<std::string> folders;  // host folders that may hold a game, links resolved
  // What could not be read: "/home/u/.local/share/Steam/steamapps/libraryfolders.vdf:
  // line 3: a quote is not closed"
  std::vector<std::string> problems;
};

StoreSearch FindStoreFolders(const std::string& home);

}  // namespace td::setup
