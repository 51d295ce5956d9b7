/*
 * Finds the folders where Steam and GOG keep the games that can be played, starting from the home
 * folder. Steam's roots are read first for their libraries, then each library is searched for the
 * known game folders, and GOG's folder comes last. Folders are resolved through their links before
 * they are compared, so each is listed once, at its first place in that order. List files that
 * cannot be read or parsed become problems in the result and do not stop the search.
 */
#include "tarn/setup/store_folders.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "install/store_folders.h"
#include "platform/dos/host_folder.h"
#include "tarn/setup/vdf_reader.h"

namespace td::setup {
namespace {

namespace fs = std::filesystem;

// The folder as its links resolve; "" when there is none.
std::string ResolvedFolder(const std::string& path) {
  // canonical fails on a path that does not exist, so a missing folder and a file in its place
  // both end as "".
  std::error_code error;
  const fs::path resolved = fs::canonical(path, error);
  if (error || !fs::is_directory(resolved, error)) return "";
  return resolved.string();
}

// `name` below `folder` in any case.
std::string Below(const std::string& folder, std::string_view name) {
  return host_folder::Join(folder, host_folder::FindEntry(folder, std::string(name)));
}

// Good for one run: run() moves the result out of found_.
class Search {
 public:
  explicit Search(const std::string& home) : home_(home) {}

  StoreSearch run() {
    // All roots are done before any library is searched, since each root can add libraries. The
    // order of these loops is the order of the result, which decides the copy a scan adds first.
    for (std::string_view root : install::kSteamRoots) steamRoot(host_folder::Join(home_, std::string(root)));
    for (const std::string& library : libraries_) steamLibrary(library);
    gogGames(host_folder::Join(home_, std::string(install::kGogGamesFolder)));
    return std::move(found_);
  }

 private:
  void steamRoot(const std::string& given) {
    const std::string root = ResolvedFolder(given);
    // Several of the root names may be links to one folder; its list files are then read only
    // once, and a problem in them is told once.
    if (root.empty() || !roots_.insert(root).second) return;
    // The root is a library itself and goes in ahead of those its lists name.
    addLibrary(root);
    const std::string apps = Below(root, install::kSteamAppsFolder);
    const std::vector<VdfNode> list = read(Below(apps, install::kSteamLibraryList));
    // The pairs found are pointers into `list`, which has to live until the loop is done.
    for (const VdfNode* pair : PairsNamed(list, install::kSteamLibraryPathKey)) addLibrary(pair->value);
    // The list's first form: "1" "/path" directly in its block.
    for (const VdfNode& top : list)
      for (const VdfNode& pair : top.children)
        if (!pair.block && IsNumber(pair.key)) addLibrary(pair.value);
    const std::vector<VdfNode> config = read(host_folder::Join(root, std::string(install::kSteamOldConfig)));
    for (const VdfNode* pair : PairsNamed(config, install::kSteamOldLibraryKey, true)) addLibrary(pair->value);
  }

  // A library that is listed but not there, such as one on a drive not mounted, is dropped without
  // a problem being told.
  void addLibrary(const std::string& given) {
    const std::string library = given.empty() ? "" : ResolvedFolder(given);
    if (library.empty() || !librarySet_.insert(library).second) return;
    libraries_.push_back(library);
  }

  void steamLibrary(const std::string& library) {
    const std::string games = Below(Below(library, install::kSteamAppsFolder), install::kSteamGamesFolder);
    for (const install::StoreGameFolder& game : install::kSteamGameFolders)
      addFolder(host_folder::Join(games, std::string(game.folder)));
  }

  void gogGames(const std::string& games) {
    for (const std::string& title : host_folder::List(games)) {
      const std::string folder = host_folder::Join(games, title);
      if (!host_folder::IsFolder(folder)) continue;
      // An empty entry in kGogDataFolders stands for the title's folder itself, the others for
      // folders below it.
      for (std::string_view data : install::kGogDataFolders) addFolder(data.empty() ? folder : Below(folder, data));
    }
  }

  // The set tells whether a folder is new, the vector keeps the order of finding. Paths that do
  // not exist are dropped here, so callers may pass mere candidates.
  void addFolder(const std::string& given) {
    const std::string folder = ResolvedFolder(given);
    if (!folder.empty() && folderSet_.insert(folder).second) found_.folders.push_back(folder);
  }

  // A list file's entries; a file that is not there is none, one that
  // cannot be read is told about.
  std::vector<VdfNode> read(const std::string& path) {
    if (!host_folder::IsOrdinaryFile(path)) return {};
    std::ifstream file(path, std::ios::binary);
    std::string text;
    if (file) {
      std::istreambuf_iterator<char> at(file), end;
      // Reads up to one byte more than kMostVdfBytes: a file of exactly that size is read whole,
      // while a longer one leaves a text over the limit without being loaded in full.
      for (; at != end && text.size() <= kMostVdfBytes; ++at) text += *at;
    }
    if (!file.is_open() || file.bad()) {
      found_.problems.push_back(path + ": cannot be read");
      return {};
    }
    VdfText vdf = ReadVdf(text);
    // After a parse error none of the file's entries are used, not even those before the error.
    if (vdf.error.empty()) return std::move(vdf.nodes);
    found_.problems.push_back(path + ": " + vdf.error);
    return {};
  }

  // Keeps the other pairs of the list's block from being taken for library paths: "1" passes,
  // "path" and "" do not.
  static bool IsNumber(const std::string& key) {
    return !key.empty() && key.find_first_not_of("0123456789") == std::string::npos;
  }

  std::string home_;
  std::set<std::string> roots_, librarySet_, folderSet_;
  std::vector<std::string> libraries_;
  StoreSearch found_;
};

}  // namespace

StoreSearch FindStoreFolders(const std::string& home) {
  // Without a home there is nothing to join the store folders to; the answer holds neither folders
  // nor problems.
  if (home.empty()) return {};
  return Search(home).run();
}

}  // namespace td::setup
