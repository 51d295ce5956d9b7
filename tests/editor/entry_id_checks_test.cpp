// The rules of entry IDs: dangerous and already used patch IDs, the main
// menu's items and the IDs that take no folder.
#include "editor/entry_id_checks.h"

#include <gtest/gtest.h>

namespace td::test {
namespace {

EditTable TableOf(const std::string& fileName, const std::vector<std::string>& lines) {
  EditTable table(fileName);
  for (std::size_t i = 0; i < lines.size(); ++i) table.record(static_cast<int>(i) + 1) = EditTable::AsRecord(lines[i]);
  table.setCount(static_cast<int>(lines.size()));
  return table;
}

TEST(EntryIdChecksTest, PatchIdTableHoldsTheFirstThreeColumnsInUpperCase) {
  EditTable table = TableOf("GRAPHICS.WL6", {"abc Alpha", "X1  Short id", "", "Q?z Odd"});
  // A stale record past the count is no ID of the file.
  table.record(5) = EditTable::AsRecord("ZZZ Stale");
  EXPECT_EQ(PatchIdTable(table), (std::vector<std::string>{"ABC", "X1 ", "   ", "Q?Z"}));
}

TEST(EntryIdChecksTest, CandidateIsWhatTheFieldStores) {
  const struct {
    std::string field;
    std::string candidate;
  } cases[] = {
      {"abc ", "ABC"}, {"AB  ", "AB"}, {"    ", ""}, {" ab ", " AB"},
      // Insert mode can push a character into the last cell; it is not stored.
      {"XABC", "XAB"},
  };
  for (const auto& c : cases) EXPECT_EQ(PatchIdCandidate(c.field), c.candidate) << c.field;
}

TEST(EntryIdChecksTest, CheckPatchIdRefusesDangerousAndUsedIds) {
  const std::vector<std::string> ids = {"ABC", "W01", "XY "};
  const struct {
    std::string candidate;
    std::vector<std::string> ids;
    PatchIdVerdict verdict;
  } cases[] = {
      {"AB", ids, PatchIdVerdict::kUsedAlready},   // a part of ABC
      {"BC", ids, PatchIdVerdict::kUsedAlready},
      {"A?C", ids, PatchIdVerdict::kUsedAlready},  // ? stands for B
      {"?", ids, PatchIdVerdict::kUsedAlready},
      {"Y ", ids, PatchIdVerdict::kUsedAlready},   // XY and its blank
      {"ABC", ids, PatchIdVerdict::kUsedAlready},
      {"", ids, PatchIdVerdict::kUsedAlready},     // the blank field
      {"", {}, PatchIdVerdict::kUsedAlready},      // even in an empty list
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

TEST(EntryIdChecksTest, IdsWithoutPathOrCommand) {
  for (const char* id : {"ADD", "FAQ", "TIP", "CHT", "END", "TD1", "TD5", "TD9", "faq", "td8"})
    EXPECT_TRUE(TakesNoPathOrCommand(id)) << id;
  for (const char* id : {"WL6", "SOD", "MEN", "TD0", "TXT", "XYZ", "   "}) EXPECT_FALSE(TakesNoPathOrCommand(id)) << id;
}

TEST(EntryIdChecksTest, MainMenuItemsAreEveryLineButSettingsAndComments) {
  const EditTable table = TableOf("TARNDECK.CFG", {"BAT Shelf", "txt /S", "WL6 Wolfenstein", "rem a note", "",
                                                   "MEN Editor", "REMARK", "XYZ Unknown"});
  // WL6, the blank record, MEN, XYZ; REMARK's first three letters make it a comment.
  EXPECT_EQ(MainMenuItemCount(table), 4);
  for (const char* id : {"WL6", "   ", "men", "ADD"}) EXPECT_TRUE(MakesMainMenuItem(id)) << id;
  for (const char* id : {"TXT", "bat", "Rem"}) EXPECT_FALSE(MakesMainMenuItem(id)) << id;
}

}  // namespace
}  // namespace td::test
