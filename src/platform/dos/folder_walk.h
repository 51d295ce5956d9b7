#pragma once
// A walk over a tree of host folders made for looking through big shelves:
// each folder is opened once, relative to its parent, and read in one pass
// of the directory into buffers the walk keeps for its whole run; an
// entry's kind is taken from the directory itself, and only a link or an
// entry of a file system that does not tell its kind costs a look-up.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace td::host_folder {

// One folder's entries: its ordinary files (links to one included) and its
// folders (links to one left out, so a walk never loops). The views last
// until the walk reads the next folder of the same level.
struct FolderListing {
  std::vector<std::string_view> files;
  std::vector<std::string_view> folders;
};

// Called with a folder's path (the root as given, then joined with "/")
// and what it holds; answers whether the walk goes into its folders.
using FolderVisit = std::function<bool(const std::string& path, const FolderListing& listing)>;

// Walks `root` and up to `depth` levels of folders beneath it, in
// directory order, parents before their folders; a folder that cannot be
// read is passed over. Answers false when `root` itself cannot be read.
bool WalkFolders(const std::string& root, int depth, const FolderVisit& visit);

}  // namespace td::host_folder
