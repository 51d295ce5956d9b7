// The swap families' members: every member matches its family's pattern in
// the launch script, so the script moves exactly the files a patch needs.
#include "install/swap_families.h"

#include <gtest/gtest.h>

#include <string>

namespace td::install {
namespace {

// The DOS pattern of a family's name part: "?" one character, "*" the rest.
bool NameMatches(std::string_view pattern, std::string_view name) {
  std::size_t at = 0;
  for (char p : pattern) {
    if (p == '*') return true;
    if (at >= name.size() || (p != '?' && p != name[at])) return false;
    ++at;
  }
  return at == name.size();
}

TEST(SwapFamiliesTest, EveryMemberIsMovedByItsFamilysPatternAndNoOther) {
  for (const SwapFamily& family : kSwapFamilies) {
    ASSERT_FALSE(MembersOf(family).empty());
    EXPECT_EQ(MembersOf(family).front(), family.marker);
    for (std::string_view member : MembersOf(family)) {
      EXPECT_TRUE(NameMatches(family.pattern, member)) << member;
      for (const SwapFamily& other : kSwapFamilies)
        if (&other != &family) EXPECT_FALSE(NameMatches(other.pattern, member)) << member << " in " << other.pattern;
    }
  }
}

TEST(SwapFamiliesTest, FamilyOfANameInAnyCase) {
  EXPECT_EQ(FamilyOfName("gamemaps")->marker, "MAPHEAD");
  EXPECT_EQ(FamilyOfName("VgaDict")->marker, "VGAHEAD");
  EXPECT_EQ(FamilyOfName("AUDIOT")->supplier, PatchKind::kGraphics);
  EXPECT_EQ(FamilyOfName("maptemp")->supplier, PatchKind::kLevels);
  EXPECT_EQ(FamilyOfName("README"), nullptr);
  EXPECT_EQ(FamilyOfName("VGA"), nullptr);
}

}  // namespace
}  // namespace td::install
