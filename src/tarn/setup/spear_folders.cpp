/*
 * Recognises Spear of Destiny's missions in both store layouts. For the layout with one folder it
 * looks for complete sets of mission files by extension; for the layout with a folder per mission
 * it combines the folder's name, its siblings and the data files found in them. MissionIn goes by
 * content instead, matching checksums against a release table, and MissionInPlaceTitle joins these
 * checks to name the mission in place.
 */
#include "tarn/setup/spear_folders.h"

#include <filesystem>
#include <map>

#include "install/game_ids.h"
#include "platform/digest/file_digest.h"
#include "platform/dos/host_folder.h"
#include "platform/text/text.h"
#include "tarn/common/release_tables.h"
#include "tarn/setup/game_detection.h"

namespace td::setup {
namespace {

namespace fs = std::filesystem;

// Answers the path with the name as spelt on disk, or nothing when no ordinary file is there.
std::optional<std::string> FileIn(const std::string& hostFolder, const std::string& name) {
  const std::string path = host_folder::Join(hostFolder, host_folder::FindEntry(hostFolder, name));
  if (!host_folder::IsOrdinaryFile(path)) return std::nullopt;
  return path;
}

bool HoldsSpear(const std::string& hostFolder) {
  for (const DetectedEdition& edition : DetectEditions(hostFolder))
    if (install::KeepsMissions(edition.game->id)) return true;
  return false;
}

// The folder beside `hostFolder` called M<number>, in any case.
std::optional<std::string> Sibling(const std::string& hostFolder, int number) {
  // The path must not end in a separator: for "/g/M2/" parent_path is "/g/M2" itself and the
  // sibling would be sought inside it.
  const fs::path parent = fs::path(hostFolder).parent_path();
  const std::string name = host_folder::FindEntry(parent.string(), "M" + std::to_string(number));
  const std::string path = (parent / name).string();
  if (!host_folder::IsFolder(path)) return std::nullopt;
  return path;
}

// 1 to 3 for a folder named M1 to M3 in any case, 0 for any other.
int MissionNumberOf(const std::string& hostFolder) {
  // "m2" gives 2, while "M4" and "M10" give 0.
  const std::string name = text::UpperCased(fs::path(hostFolder).filename().string());
  if (name.size() != 2 || name[0] != 'M' || name[1] < '1' || name[1] > '3') return 0;
  return name[1] - '0';
}

}  // namespace

// The pointers lead into the table of SpearMissions() and are not the caller's to free. One
// missing part drops the whole mission.
std::vector<const install::SpearMission*> MissionsBeside(const std::string& hostFolder) {
  std::vector<const install::SpearMission*> found;
  for (const install::SpearMission& mission : install::SpearMissions()) {
    bool whole = true;
    for (std::string_view part : install::kMissionParts)
      whole = whole && FileIn(hostFolder, std::string(part) + "." + std::string(mission.id)).has_value();
    if (whole) found.push_back(&mission);
  }
  return found;
}

// The checksums are filed under the names of the mission in place, whatever `extension` is, since
// the table is asked by those names. So VSWAP.SD2 is looked up as VSWAP with the extension
// kMissionGameId, and an imported mission is recognised like one in place. A missing, unreadable
// or wrongly sized part ends the search with null.
const install::SpearMission* MissionIn(const std::string& hostFolder, const std::string& extension,
                                       const install::ReleaseTable& table) {
  std::map<std::string, std::string> md5InPlace;
  for (std::string_view part : install::kMissionParts) {
    const std::optional<std::string> path = FileIn(hostFolder, std::string(part) + "." + extension);
    if (!path) return nullptr;
    std::error_code error;
    const std::uintmax_t size = fs::file_size(*path, error);
    // A mission needs all three files: one of no mission file's size rules
    // them all out, unread.
    const std::string inPlace = std::string(part) + "." + std::string(install::kMissionGameId);
    if (error || !install::MayBeMissionFile(table, inPlace, size)) return nullptr;
    const std::optional<std::string> md5 = digest::OfFile(*path, digest::Kind::kMd5);
    if (!md5) return nullptr;
    md5InPlace[inPlace] = *md5;
  }
  return install::MissionOfChecksums(table, md5InPlace);
}

std::optional<GogMission> GogMissionOf(const std::string& hostFolder) {
  // The name is tested first because HoldsSpear has to run the edition detection on a folder. M1
  // is turned away here, being the game itself.
  const int number = MissionNumberOf(hostFolder);
  if (number < 2 || !HoldsSpear(hostFolder)) return std::nullopt;
  const std::optional<std::string> first = Sibling(hostFolder, 1);
  if (!first || !HoldsSpear(*first)) return std::nullopt;
  // The mission table is in mission order and counts from 0: M2 takes index 1, M3 index 2.
  return GogMission{hostFolder, &install::SpearMissions()[static_cast<std::size_t>(number - 1)]};
}

bool IsGogFirstMission(const std::string& hostFolder) {
  if (MissionNumberOf(hostFolder) != 1) return false;
  // One of the two siblings is enough, so the game is still recognised when only M2 or only M3 was
  // installed.
  for (int number : {2, 3}) {
    const std::optional<std::string> other = Sibling(hostFolder, number);
    if (other && HoldsSpear(*other)) return true;
  }
  return false;
}

std::string MissionInPlaceTitle(const std::string& hostFolder, const std::string& gameId) {
  if (!install::KeepsMissions(gameId)) return "";
  // A plain copy with no missions around it gets no title, and its files are not read for
  // checksums.
  if (MissionsBeside(hostFolder).empty() && !IsGogFirstMission(hostFolder)) return "";
  const install::SpearMission* inPlace =
      MissionIn(hostFolder, install::DataIdOf(std::string(install::kMissionGameId)), releases::Known().table);
  return std::string(inPlace != nullptr ? inPlace->title : install::kUnknownMissionTitle);
}

}  // namespace td::setup
