// PATCHES.JNL is read through the bound of its kind: the largest journal a
// change of patches can write (two lists at their largest, every byte of them
// escaped, as many files as a list has lines, each with the longest names)
// reads back whole; the bound leaves no room for a list past its own bound.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "install/file_bounds.h"
#include "install/file_names.h"
#include "support/temp_folder.h"
#include "tarn/common/program_files.h"
#include "tarn/settle/patch_journal.h"

namespace td {
namespace {

// A list at its largest, of bytes that each take four characters escaped.
std::string LargestList() {
  std::string bytes;
  for (int line = 0; line < install::kMenuFileLines; ++line)
    bytes += std::string(install::kMenuLineWidth, '\x01') + "\r\n";
  return bytes + "\x1a";
}

PatchChange LargestChange(const std::string& gameFolder) {
  PatchChange change;
  change.gameId = "WL6";
  change.gameFolder = gameFolder;
  const std::string name(install::kNameMost, '\x01');
  for (int file = 0; file < install::kMenuFileLines; ++file)
    change.added.push_back({name, name, std::numeric_limits<std::uint64_t>::max()});
  change.lists.push_back({std::string(install::kNameMost, '\x01'), LargestList(), LargestList()});
  change.lists.push_back({"LEVELS.WL6", LargestList(), LargestList()});
  return change;
}

TEST(PatchJournalBound, TheLargestJournalOfAChangeReadsBackWhole) {
  test::TempFolder folder;
  ASSERT_EQ(LargestList().size(), install::kMenuFileBytes);
  // A game folder of the longest path a host gives.
  PatchJournal journal(folder.path());
  ASSERT_TRUE(journal.begin(LargestChange("/" + std::string(install::kHostPathMost - 1, '\x01'))).ok());
  std::string text;
  EXPECT_EQ(tarn_files::ReadBoundedFile(folder.path(), install::kPatchJournal, text), tarn_files::FileRead::kRead);
  EXPECT_GT(text.size(), install::kPatchJournalBound.mostBytes / 2);
}

TEST(PatchJournalBound, AListPastItsBoundMakesAJournalPastItsOwn) {
  test::TempFolder folder;
  PatchChange change = LargestChange(folder.path());
  change.lists[0].newBytes = std::string(install::kMenuFileBytes * 2, '\x01');
  PatchJournal journal(folder.path());
  ASSERT_TRUE(journal.begin(change).ok());
  std::string text;
  EXPECT_EQ(tarn_files::ReadBoundedFile(folder.path(), install::kPatchJournal, text),
            tarn_files::FileRead::kLineTooLong);
}

}  // namespace
}  // namespace td
