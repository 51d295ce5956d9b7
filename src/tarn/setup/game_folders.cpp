#include "tarn/setup/game_folders.h"

#include <algorithm>
#include <string_view>

#include "install/games.h"
#include "platform/dos/folder_walk.h"
#include "platform/text/text.h"
#include "tarn/setup/game_detection.h"
#include "tarn/setup/scan_command.h"

namespace td::setup {
namespace {

// Whether a file name ends in a data extension of the games table: what a
// folder must have for DetectEditions to find anything, told without
// building a string, as the walk asks it of every file.
bool HasDataExtension(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return false;
  const std::string_view extension = name.substr(dot + 1);
  for (const install::GameEdition& game : install::kGames)
    if (text::EqualIgnoringCase(extension, game.dataId)) return true;
  return false;
}

}  // namespace

std::vector<std::string> GameFoldersBelow(const std::string& root) {
  std::vector<std::string> found;
  host_folder::WalkFolders(root, kScanDepth, [&](const std::string& path, const host_folder::FolderListing& listing) {
    if (std::none_of(listing.files.begin(), listing.files.end(), HasDataExtension)) return true;
    if (DetectEditions(path).empty()) return true;
    found.push_back(path);
    return false;
  });
  std::sort(found.begin(), found.end());
  return found;
}

std::vector<std::string> GameFoldersOf(const std::vector<std::string>& candidates) {
  std::vector<std::string> found;
  for (const std::string& folder : candidates)
    if (!DetectEditions(folder).empty()) found.push_back(folder);
  return found;
}

}  // namespace td::setup
