// The rules of patch IDs shared by the editor and the installation check.
#include "install/patch_ids.h"

#include <gtest/gtest.h>

namespace td::install {
namespace {

TEST(PatchIdsTest, DangerousIdsAreTheGamesAndThePrograms) {
  for (const char* id : {"WL0", "WL1", "WL6", "SOD", "SDM", "BS6", "VSI", "EXE", "COM", "BAT", "TXT", "sod", "Com"})
    EXPECT_TRUE(IsDangerousPatchId(id)) << id;
  for (const char* id : {"WL2", "CFG", "EX", "EXEC", "", "ORG"}) EXPECT_FALSE(IsDangerousPatchId(id)) << id;
}

TEST(PatchIdsTest, RefusedIdsAreDangerousUnsafeOrTheBackupExtension) {
  const struct {
    const char* id;
    bool safe;
    bool refused;
  } cases[] = {
      {"A01", true, false}, {"a_1", true, false}, {"$!#", true, false}, {"@~-", true, false},
      {"exe", true, true},  {"Org", true, true},  {"ORG", true, true},  {"A?1", false, true},
      {"A*", false, true},  {" AB", false, true}, {"A.B", false, true}, {"%1", false, true},
      {"A\\B", false, true}, {"A|B", false, true}, {"\xe9" "A", false, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsFileNameSafeId(c.id), c.safe) << c.id;
    EXPECT_EQ(IsRefusedPatchId(c.id), c.refused) << c.id;
  }
}

}  // namespace
}  // namespace td::install
