/*
 * Ties the missions' list entries to the releases table by release key. MayBeMissionFile is the
 * cheap test, on name and size; MissionOfChecksums then decides by the MD5s of the files in place.
 */
#include "install/spear_missions.h"

#include "platform/text/text.h"

namespace td::install {
namespace {

// The third column must equal a key of the releases table, or MissionOfChecksums can't lead back
// to the entry.
constexpr SpearMission kMissions[] = {
    {"SD1", "Mission 1", "spear-of-destiny-mission1"},
    {"SD2", "Mission 2: Return to Danger", "spear-of-destiny-mission2"},
    {"SD3", "Mission 3: Ultimate Challenge", "spear-of-destiny-mission3"},
};

}  // namespace

std::span<const SpearMission> SpearMissions() { return kMissions; }

bool KeepsMissions(std::string_view gameId) { return text::UpperCased(gameId) == kMissionGameId; }

bool IsMissionId(std::string_view id) { return MissionById(id) != nullptr; }

const SpearMission* MissionById(std::string_view id) {
  // Only the right end is trimmed: "sd2 " finds SD2, " sd2" finds nothing.
  const std::string wanted = text::RightTrimmed(text::UpperCased(id));
  for (const SpearMission& mission : kMissions)
    if (mission.id == wanted) return &mission;
  return nullptr;
}

bool MayBeMissionFile(const ReleaseTable& table, std::string_view inPlaceName, std::uint64_t size) {
  const std::string wanted = text::UpperCased(inPlaceName);
  for (const Release& release : table.releases)
    for (const ReleaseFile& file : release.files)
      if (IsMissionFile(file.name) && file.size == size && InPlaceName(file) == wanted) return true;
  return false;
}

const SpearMission* MissionOfChecksums(const ReleaseTable& table,
                                       const std::map<std::string, std::string>& md5InPlace) {
  const Release* release = MissionWithChecksums(table, md5InPlace);
  if (release == nullptr) return nullptr;
  for (const SpearMission& mission : kMissions)
    if (mission.release == release->key) return &mission;
  return nullptr;
}

}  // namespace td::install
