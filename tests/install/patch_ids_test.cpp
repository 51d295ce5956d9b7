// The patch-ID rules the editor and tarn import share: the candidate a
// field stands for, dangerous IDs, and IDs contained in one of the list.
#include "install/patch_ids.h"

#include <gtest/gtest.h>

namespace td::install {
namespace {

TEST(PatchIdsTest, IdOfALineIsItsFirstThreeColumnsPaddedInUpperCase) {
  const std::pair<std::string, std::string> cases[] = {
      {"abc Alpha", "ABC"}, {"X1  Short id", "X1 "}, {"", "   "}, {"Q?z Odd", "Q?Z"}, {"ab", "AB "}};
  for (const auto& [line, id] : cases) EXPECT_EQ(PatchIdOfLine(line), id) << line;
}

TEST(PatchIdsTest, CandidateIsWhatTheFieldStores) {
  const struct {
    std::string field;
    std::string candidate;
  } cases[] = {
      {"abc ", "ABC"},
      {"AB  ", "AB"},
      {"    ", ""},
      {" ab ", " AB"},
      // Insert mode can push a character into the last cell; it is not stored.
      {"XABC", "XAB"},
  };
  for (const auto& c : cases) EXPECT_EQ(PatchIdCandidate(c.field), c.candidate) << c.field;
}

TEST(PatchIdsTest, CheckPatchIdRefusesDangerousAndUsedIds) {
  const std::vector<std::string> ids = {"ABC", "W01", "XY "};
  const struct {
    std::string candidate;
    std::vector<std::string> ids;
    PatchIdVerdict verdict;
  } cases[] = {
      {"AB", ids, PatchIdVerdict::kUsedAlready},  // a part of ABC
      {"BC", ids, PatchIdVerdict::kUsedAlready},
      {"A?C", ids, PatchIdVerdict::kUsedAlready},  // ? stands for B
      {"?", ids, PatchIdVerdict::kUsedAlready},
      {"Y ", ids, PatchIdVerdict::kUsedAlready},  // XY and its blank
      {"ABC", ids, PatchIdVerdict::kUsedAlready},
      {"", ids, PatchIdVerdict::kUsedAlready},  // the blank field
      {"", {}, PatchIdVerdict::kUsedAlready},   // even in an empty list
      {"EXE", ids, PatchIdVerdict::kDangerous},
      {"exe", {}, PatchIdVerdict::kDangerous},
      {"TXT", ids, PatchIdVerdict::kDangerous},
      {"WL6", ids, PatchIdVerdict::kDangerous},
      {"VSI", ids, PatchIdVerdict::kDangerous},
      {"ABD", ids, PatchIdVerdict::kAccepted},
      {"W02", ids, PatchIdVerdict::kAccepted},
      // Left over, an ID that would be a wildcard, a separator, a batch
      // variable or the backup extension in the launch script is refused.
      {"A?D", ids, PatchIdVerdict::kDangerous},
      {"A*", ids, PatchIdVerdict::kDangerous},
      {" AB", {}, PatchIdVerdict::kDangerous},
      {"A.B", ids, PatchIdVerdict::kDangerous},
      {"%1", ids, PatchIdVerdict::kDangerous},
      {"A|B", ids, PatchIdVerdict::kDangerous},
      {"ORG", ids, PatchIdVerdict::kDangerous},
      {"A_1", ids, PatchIdVerdict::kAccepted},
      {"ABC", {}, PatchIdVerdict::kAccepted},
      {"WL5", ids, PatchIdVerdict::kAccepted},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("'" + c.candidate + "' among " + std::to_string(c.ids.size()));
    EXPECT_EQ(CheckPatchId(c.candidate, c.ids), c.verdict);
  }
}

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
      {"A01", true, false},
      {"a_1", true, false},
      {"$!#", true, false},
      {"@~-", true, false},
      {"exe", true, true},
      {"Org", true, true},
      {"ORG", true, true},
      {"A?1", false, true},
      {"A*", false, true},
      {" AB", false, true},
      {"A.B", false, true},
      {"%1", false, true},
      {"A\\B", false, true},
      {"A|B", false, true},
      {"\xe9"
       "A",
       false, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsFileNameSafeId(c.id), c.safe) << c.id;
    EXPECT_EQ(IsRefusedPatchId(c.id), c.refused) << c.id;
  }
}

}  // namespace
}  // namespace td::install
