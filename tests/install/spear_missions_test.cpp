// Spear's missions as patch IDs: SD1 to SD3 are IDs the rules take (the
// store's own extensions, which the launch script swaps as any patch's),
// only Spear of Destiny keeps missions, and a mission is told by the
// releases table only when every one of its files matches in place.
#include "install/spear_missions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "install/patch_ids.h"
#include "install/releases.h"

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

// A fixture table: two missions under the keys of the shipped ones, a
// mission of a release no mission is, and Spear's shared files.
const ReleaseTable& FixtureTable() {
  static const ReleaseTable table = ParseReleaseTable(
      "spear-of-destiny-mission1\tOne\tvswap.sd1\t10\taaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa1\t-\t-\n"
      "spear-of-destiny-mission1\tOne\tmaphead.sd1\t4\tbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb1\t-\t-\n"
      "spear-of-destiny-mission1\tOne\tgamemaps.sd1\t8\tccccccccccccccccccccccccccccccc1\t-\t-\n"
      "spear-of-destiny-mission2\tTwo\tvswap.sd2\t12\taaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa2\t-\t-\n"
      "spear-of-destiny-mission2\tTwo\tmaphead.sd2\t4\tbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb1\t-\t-\n"
      "spear-of-destiny-mission2\tTwo\tgamemaps.sd2\t8\tccccccccccccccccccccccccccccccc2\t-\t-\n"
      "a-fan-mission\tA fan's\tvswap.sd3\t14\taaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa3\t-\t-\n"
      "a-fan-mission\tA fan's\tmaphead.sd3\t4\tbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb3\t-\t-\n"
      "a-fan-mission\tA fan's\tgamemaps.sd3\t8\tccccccccccccccccccccccccccccccc3\t-\t-\n"
      "a-shared-part\tShared\tvgahead.sod\t12\tddddddddddddddddddddddddddddddd1\t-\t-\n",
      false);
  return table;
}

TEST(SpearMissions, AMissionIsToldByAllOfItsFiles) {
  ASSERT_EQ(FixtureTable().problems, std::vector<std::string>{});
  ASSERT_EQ(FixtureTable().releases.size(), 4u);
  const std::string a1(31, 'a'), b1(31, 'b'), c1(31, 'c');
  const struct {
    const char* name;
    std::map<std::string, std::string> md5InPlace;
    const char* found;
  } cases[] = {
      {"mission two", {{"VSWAP.SOD", a1 + "2"}, {"MAPHEAD.SOD", b1 + "1"}, {"GAMEMAPS.SOD", c1 + "2"}}, "SD2"},
      {"mission one", {{"VSWAP.SOD", a1 + "1"}, {"MAPHEAD.SOD", b1 + "1"}, {"GAMEMAPS.SOD", c1 + "1"}}, "SD1"},
      {"upper-case hex",
       {{"VSWAP.SOD", "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA1"}, {"MAPHEAD.SOD", b1 + "1"}, {"GAMEMAPS.SOD", c1 + "1"}},
       "SD1"},
      {"a file of another mission",
       {{"VSWAP.SOD", a1 + "2"}, {"MAPHEAD.SOD", b1 + "1"}, {"GAMEMAPS.SOD", c1 + "1"}},
       nullptr},
      {"a file not read", {{"VSWAP.SOD", ""}, {"MAPHEAD.SOD", b1 + "1"}, {"GAMEMAPS.SOD", c1 + "2"}}, nullptr},
      {"a file missing", {{"VSWAP.SOD", a1 + "2"}, {"GAMEMAPS.SOD", c1 + "2"}}, nullptr},
      {"another part", {{"VGAHEAD.SOD", a1 + "2"}, {"MAPHEAD.SOD", b1 + "1"}, {"GAMEMAPS.SOD", c1 + "2"}}, nullptr},
      {"a release no mission is",
       {{"VSWAP.SOD", a1 + "3"}, {"MAPHEAD.SOD", b1 + "3"}, {"GAMEMAPS.SOD", c1 + "3"}},
       nullptr},
  };
  for (const auto& c : cases) {
    const SpearMission* found = MissionOfChecksums(FixtureTable(), c.md5InPlace);
    EXPECT_EQ(found == nullptr ? "none" : std::string(found->id), c.found == nullptr ? "none" : c.found) << c.name;
  }
}

// Only a file of a mission file's size in place is worth reading.
TEST(SpearMissions, AFileMayBeAMissionsByItsSizeInPlace) {
  const struct {
    const char* name;
    std::uint64_t size;
    bool may;
  } cases[] = {
      {"VSWAP.SOD", 12, true},    {"MAPHEAD.SOD", 4, true}, {"vswap.sod", 10, true},
      {"GAMEMAPS.SOD", 8, true},  {"VSWAP.SOD", 4, false},  {"VSWAP.SOD", 11, false},
      {"VGAHEAD.SOD", 12, false}, {"VSWAP.SD2", 12, false}, {"VSWAP.WL6", 12, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MayBeMissionFile(FixtureTable(), c.name, c.size), c.may) << c.name << " of " << c.size;
}

// Each mission is a release of the shipped table: its three files, with
// their sizes and checksums, which tell it and no other mission.
TEST(SpearMissions, EachMissionIsAReleaseOfTheShippedTable) {
  const ReleaseTable& shipped = ShippedReleases();
  for (const SpearMission& mission : SpearMissions()) {
    SCOPED_TRACE(std::string(mission.id));
    const Release* release = shipped.find(mission.release);
    ASSERT_NE(release, nullptr);
    EXPECT_EQ(release->edition, kMissionGameId);
    ASSERT_EQ(release->files.size(), kMissionParts.size());
    std::map<std::string, std::string> md5InPlace;
    for (std::string_view part : kMissionParts) {
      const std::string name = std::string(part) + "." + std::string(mission.id);
      const auto file = std::find_if(release->files.begin(), release->files.end(),
                                     [&](const ReleaseFile& candidate) { return candidate.name == name; });
      ASSERT_NE(file, release->files.end()) << name;
      EXPECT_GT(file->size, 0u);
      EXPECT_EQ(file->md5.size(), 32u);
      EXPECT_TRUE(MayBeMissionFile(shipped, InPlaceName(*file), file->size));
      md5InPlace[InPlaceName(*file)] = file->md5;
    }
    EXPECT_EQ(MissionOfChecksums(shipped, md5InPlace), &mission);
  }
}

}  // namespace
}  // namespace td::install
