// Each file of the installation is read through the bound of its kind,
// found by its name in any case; a menu file's bound is what the editor
// writes at its largest.
#include "install/file_bounds.h"

#include <gtest/gtest.h>

#include "install/file_names.h"

namespace td::install {
namespace {

bool Same(const TextBound& a, const TextBound& b) {
  return a.mostBytes == b.mostBytes && a.longestLine == b.longestLine;
}

TEST(FileBounds, EachFileHasTheBoundOfItsKind) {
  const struct {
    std::string name;
    TextBound bound;
  } cases[] = {
      {"TARNDECK.JNL", kRenameJournalBound}, {"tarndeck.jnl", kRenameJournalBound}, {"PATCHES.JNL", kPatchJournalBound},
      {"Patches.Jnl", kPatchJournalBound},   {"COLOR.CFG", kRecordFileBound},       {"color.cfg", kRecordFileBound},
      {"MENUFLAG.TRN", kRecordFileBound},    {"menuflag.wl6", kRecordFileBound},    {"ACTIVE.WL6", kRecordFileBound},
      {"active.sod", kRecordFileBound},      {"TARNDECK.CFG", kMenuFileBound},      {"ADDON.CFG", kMenuFileBound},
      {"GRAPHICS.WL6", kMenuFileBound},      {"levels.sod", kMenuFileBound},        {"MENUFLAGS.TRN", kMenuFileBound},
      {"INACTIVE.WL6", kMenuFileBound},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(Same(BoundOfFile(c.name), c.bound));
  }
}

TEST(FileBounds, AMenuFileAtItsLargestFitsItsBound) {
  const std::string largest = MenuFileText(std::vector<std::string>(kMenuFileLines, std::string(300, 'x'))) + "\x1a";
  EXPECT_EQ(largest.size(), kMenuFileBound.mostBytes);
  EXPECT_EQ(kMenuFileBound.longestLine, MenuRecord("x").size());
}

}  // namespace
}  // namespace td::install
