// Spear's missions as patch IDs: SD1 to SD3 are IDs the rules take (the
// store's own extensions, which the launch script swaps as any patch's),
// only Spear of Destiny keeps missions, and a mission is told only when
// every one of its files matches by name part, size and checksum.
#include "install/spear_missions.h"

#include <gtest/gtest.h>

#include "install/patch_ids.h"

namespace td::install {
namespace {

TEST(SpearMissions, MissionIdsAreIdsTheRulesTake) {
  for (const SpearMission& mission : SpearMissions()) {
    const std::string id(mission.id);
    SCOPED_TRACE(id);
    EXPECT_TRUE(IsMissionId(id));
    EXPECT_FALSE(IsRefusedPatchId(id));
    EXPECT_FALSE(IsDangerousPatchId(id));
    EXPECT_EQ(CheckPatchId(id, {"000", "C01"}), PatchIdVerdict::kAccepted);
  }
  EXPECT_EQ(SpearMissions().size(), 3u);
}

TEST(SpearMissions, WhatIsAMissionAndWhoKeepsThem) {
  for (const char* id : {"SD1", "sd2", "SD3", "SD3 "}) EXPECT_TRUE(IsMissionId(id)) << id;
  for (const char* id : {"SD4", "SD", "SOD", "000", "", "S D1"}) EXPECT_FALSE(IsMissionId(id)) << id;
  EXPECT_TRUE(KeepsMissions("SOD"));
  EXPECT_TRUE(KeepsMissions("sod"));
  for (const char* game : {"SDM", "WL6", "WL1", "BS6", "SD2"}) EXPECT_FALSE(KeepsMissions(game)) << game;
  EXPECT_EQ(MissionById("sd3")->title, "Mission 3: Ultimate Challenge");
}

TEST(SpearMissions, AMissionIsToldByAllOfItsFiles) {
  const SpearMission table[] = {
      {"SD1", "One", {{{"VSWAP", 10, "a1"}, {"MAPHEAD", 4, "b1"}, {"GAMEMAPS", 8, "c1"}}}},
      {"SD2", "Two", {{{"VSWAP", 12, "a2"}, {"MAPHEAD", 4, "b1"}, {"GAMEMAPS", 8, "c2"}}}},
  };
  const struct {
    const char* name;
    std::vector<FolderFileFacts> files;
    const char* found;
  } cases[] = {
      {"mission two", {{"VSWAP", 12, "a2"}, {"MAPHEAD", 4, "b1"}, {"GAMEMAPS", 8, "c2"}}, "SD2"},
      {"in another order", {{"GAMEMAPS", 8, "c1"}, {"VSWAP", 10, "a1"}, {"MAPHEAD", 4, "b1"}}, "SD1"},
      {"a file of another mission", {{"VSWAP", 12, "a2"}, {"MAPHEAD", 4, "b1"}, {"GAMEMAPS", 8, "c1"}}, nullptr},
      {"a size that differs", {{"VSWAP", 11, "a2"}, {"MAPHEAD", 4, "b1"}, {"GAMEMAPS", 8, "c2"}}, nullptr},
      {"a file not read", {{"VSWAP", 12, ""}, {"MAPHEAD", 4, "b1"}, {"GAMEMAPS", 8, "c2"}}, nullptr},
      {"a file missing", {{"VSWAP", 12, "a2"}, {"GAMEMAPS", 8, "c2"}}, nullptr},
      {"another part", {{"VGAHEAD", 12, "a2"}, {"MAPHEAD", 4, "b1"}, {"GAMEMAPS", 8, "c2"}}, nullptr},
  };
  for (const auto& c : cases) {
    const SpearMission* found = MissionOfFiles(c.files, table);
    EXPECT_EQ(found == nullptr ? "none" : std::string(found->id), c.found == nullptr ? "none" : c.found) << c.name;
  }
  EXPECT_TRUE(MayBeMissionFile("VSWAP", 12, table));
  EXPECT_TRUE(MayBeMissionFile("MAPHEAD", 4, table));
  EXPECT_FALSE(MayBeMissionFile("VSWAP", 4, table));
  EXPECT_FALSE(MayBeMissionFile("VGAHEAD", 12, table));
}

// The shipped table: three missions, each with its VSWAP and maps, sizes
// that tell the parts apart from other files of the game.
TEST(SpearMissions, TheShippedTableHoldsEachMissionsThreeFiles) {
  for (const SpearMission& mission : SpearMissions()) {
    SCOPED_TRACE(std::string(mission.id));
    for (std::size_t at = 0; at < kMissionParts.size(); ++at) {
      EXPECT_EQ(mission.files[at].part, kMissionParts[at]);
      EXPECT_GT(mission.files[at].size, 0u);
      EXPECT_EQ(mission.files[at].md5.size(), 32u);
      EXPECT_TRUE(MayBeMissionFile(mission.files[at].part, mission.files[at].size));
    }
    const std::vector<FolderFileFacts> own = {{"VSWAP", mission.files[0].size, std::string(mission.files[0].md5)},
                                              {"MAPHEAD", mission.files[1].size, std::string(mission.files[1].md5)},
                                              {"GAMEMAPS", mission.files[2].size, std::string(mission.files[2].md5)}};
    EXPECT_EQ(MissionOfFiles(own), &mission);
  }
}

}  // namespace
}  // namespace td::install
