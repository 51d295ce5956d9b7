// The editor's side of the entry-ID rules: the ID table of a file, the main
// menu's items and the IDs that take no folder (the patch-ID checks
// themselves are tested in tests/install).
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
