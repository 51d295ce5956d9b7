// PATCHES.JNL is read through the bound of its kind: the largest journal a
// change can write (as many files rewritten whole as add-game writes, each at
// a list's largest, every byte of them escaped, as many files moved as a list
// has lines, each with the longest names and the largest numbers) reads back
// whole; the bound leaves no room for a list past its own bound.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "install/file_bounds.h"
#include "install/file_names.h"
#include "support/temp_folder.h"
#include "tarn/common/program_files.h"
#include "tarn/settle/journal_text.h"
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
  change.patchId = std::string(install::kNameMost, '\x01');
  const std::string name(install::kNameMost, '\x01');
  // The journal reads numbers of up to 19 digits, as a 64-bit signed time has.
  constexpr std::uint64_t kMost = std::numeric_limits<std::int64_t>::max();
  for (int file = 0; file < install::kMenuFileLines; ++file)
    change.added.push_back({name, name, kMost, {kMost, kMost, std::numeric_limits<std::int64_t>::max()}});
  for (std::size_t list = 0; list < install::kListsPerChange; ++list)
    change.lists.push_back({name, LargestList(), LargestList()});
  return change;
}

// The journal's text as the change writes it, read back through its bound.
tarn_files::FileRead WrittenAndRead(const test::TempFolder& folder, const PatchChange& change, std::string& text) {
  folder.write(install::kPatchJournal, journal_text::Text(change, true));
  return tarn_files::ReadBoundedFile(folder.path(), install::kPatchJournal, text);
}

TEST(PatchJournalBound, TheLargestJournalOfAChangeReadsBackWhole) {
  test::TempFolder folder;
  ASSERT_EQ(LargestList().size(), install::kMenuFileBytes);
  // A game folder of the longest path a host gives.
  const PatchChange change = LargestChange("/" + std::string(install::kHostPathMost - 1, '\x01'));
  std::string text;
  EXPECT_EQ(WrittenAndRead(folder, change, text), tarn_files::FileRead::kRead);
  EXPECT_GT(text.size(), install::kPatchJournalBound.mostBytes / 2);
  PatchChange back;
  bool saved = false;
  EXPECT_EQ(journal_text::Parse(text, back, saved), journal_text::Form::kWhole);
  EXPECT_TRUE(saved);
  EXPECT_EQ(back.lists.size(), install::kListsPerChange);
}

TEST(PatchJournalBound, AListPastItsBoundMakesAJournalPastItsOwn) {
  test::TempFolder folder;
  PatchChange change = LargestChange(folder.path());
  change.lists[0].newBytes = std::string(install::kMenuFileBytes * 2, '\x01');
  std::string text;
  EXPECT_EQ(WrittenAndRead(folder, change, text), tarn_files::FileRead::kLineTooLong);
}

}  // namespace
}  // namespace td
