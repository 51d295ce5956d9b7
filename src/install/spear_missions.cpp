#include "install/spear_missions.h"

#include <algorithm>

#include "platform/text/text.h"

namespace td::install {
namespace {

// From the published sizes and MD5s of the registered game's mission files.
constexpr SpearMission kMissions[] = {
    {"SD1",
     "Mission 1",
     {{{"VSWAP", 1616544, "b1dac0a8786c7cdbb09331a4eba00652"},
       {"MAPHEAD", 402, "276c79a4a6419db6b23e7699e41cb9fa"},
       {"GAMEMAPS", 68290, "04f16534235b4b57fc379d5709f88f4a"}}}},
    {"SD2",
     "Mission 2: Return to Danger",
     {{{"VSWAP", 1879712, "25d92ac0ba012a1e9335c747eb4ab177"},
       {"MAPHEAD", 86, "d55508cd58e2e61076ac81b98aeb9269"},
       {"GAMEMAPS", 135024, "fa5752c5b1e25ee5c4a9ec0e9d4013a9"}}}},
    {"SD3",
     "Mission 3: Ultimate Challenge",
     {{{"VSWAP", 1881760, "94aeef7980ef640c448087f92be16d83"},
       {"MAPHEAD", 86, "a8b24dd3d3271e0b7fc6f2f995915f27"},
       {"GAMEMAPS", 148534, "29860b87c31348e163e10f8aa6f19295"}}}},
};

bool Matches(const MissionFile& wanted, std::span<const FolderFileFacts> files) {
  return std::any_of(files.begin(), files.end(), [&](const FolderFileFacts& file) {
    return file.part == wanted.part && file.size == wanted.size && file.md5 == wanted.md5;
  });
}

}  // namespace

std::span<const SpearMission> SpearMissions() { return kMissions; }

bool KeepsMissions(std::string_view gameId) { return text::UpperCased(gameId) == kMissionGameId; }

bool IsMissionId(std::string_view id) { return MissionById(id) != nullptr; }

const SpearMission* MissionById(std::string_view id, std::span<const SpearMission> missions) {
  const std::string wanted = text::RightTrimmed(text::UpperCased(id));
  for (const SpearMission& mission : missions)
    if (mission.id == wanted) return &mission;
  return nullptr;
}

bool MayBeMissionFile(std::string_view part, std::uint64_t size, std::span<const SpearMission> missions) {
  for (const SpearMission& mission : missions)
    for (const MissionFile& file : mission.files)
      if (file.part == part && file.size == size) return true;
  return false;
}

const SpearMission* MissionOfFiles(std::span<const FolderFileFacts> files, std::span<const SpearMission> missions) {
  for (const SpearMission& mission : missions)
    if (std::all_of(mission.files.begin(), mission.files.end(),
                    [&](const MissionFile& wanted) { return Matches(wanted, files); }))
      return &mission;
  return nullptr;
}

}  // namespace td::install
