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
    // A star also matches when no character is left, and nothing after it in the pattern is looked
    // at.
    if (p == '*') return true;
    // The length is tested first, so name[at] is never read past the end; a question mark needs a
    // character too.
    if (at >= name.size() || (p != '?' && p != name[at])) return false;
    ++at;
  }
  // Without a star the whole name has to be used up, or a longer name would match on its
  // beginning.
  return at == name.size();
}

TEST(SwapFamiliesTest, EveryMemberIsMovedByItsFamilysPatternAndNoOther) {
  for (const SwapFamily& family : kSwapFamilies) {
    // Fatal, because front() on an empty list is undefined.
    ASSERT_FALSE(MembersOf(family).empty());
    EXPECT_EQ(MembersOf(family).front(), family.marker);
    for (std::string_view member : MembersOf(family)) {
      EXPECT_TRUE(NameMatches(family.pattern, member)) << member;
      for (const SwapFamily& other : kSwapFamilies) {
        // Families are told apart by address, as both loops run over the same table. A member that
        // matched two patterns would be moved by both.
        if (&other != &family) {
          EXPECT_FALSE(NameMatches(other.pattern, member)) << member << " in " << other.pattern;
        }
      }
    }
  }
}

TEST(SwapFamiliesTest, FamilyOfANameInAnyCase) {
  EXPECT_EQ(FamilyOfName("gamemaps")->marker, "MAPHEAD");
  EXPECT_EQ(FamilyOfName("VgaDict")->marker, "VGAHEAD");
  EXPECT_EQ(FamilyOfName("AUDIOT")->supplier, PatchKind::kGraphics);
  EXPECT_EQ(FamilyOfName("maptemp")->supplier, PatchKind::kLevels);
  // The whole name has to be a member: VGA only begins some of them and finds no family.
  EXPECT_EQ(FamilyOfName("README"), nullptr);
  EXPECT_EQ(FamilyOfName("VGA"), nullptr);
}

TEST(SwapFamiliesTest, WhatIsMissingForAWholeSwap) {
  // With game false, a group of files is asked for only once one of them is present: AUDIOT alone
  // calls for AUDIOHED but not for the VGA files. With game true, absent groups are reported too.
  // Either maps file completes MAPHEAD, so when both are absent they are named as one entry.
  struct Case {
    PatchKind kind;
    bool game;
    std::vector<std::string_view> present;
    std::vector<std::string> missing;
  } cases[] = {
      {PatchKind::kGraphics, false, {"VSWAP"}, {}},
      {PatchKind::kGraphics, false, {"VGAGRAPH"}, {"VGAHEAD", "VGADICT"}},
      {PatchKind::kGraphics, false, {"VSWAP", "AUDIOT"}, {"AUDIOHED"}},
      {PatchKind::kGraphics, false, {}, {}},
      {PatchKind::kGraphics, true, {"VSWAP", "VGAHEAD", "VGAGRAPH", "VGADICT"}, {"AUDIOHED", "AUDIOT"}},
      {PatchKind::kLevels, false, {"MAPHEAD", "GAMEMAPS"}, {}},
      {PatchKind::kLevels, false, {"MAPHEAD", "MAPTEMP"}, {}},  // Blake Stone's maps
      {PatchKind::kLevels, false, {"MAPHEAD"}, {"GAMEMAPS or MAPTEMP"}},
      {PatchKind::kLevels, false, {"GAMEMAPS"}, {"MAPHEAD"}},
      {PatchKind::kLevels, false, {}, {}},
      {PatchKind::kLevels, true, {}, {"MAPHEAD", "GAMEMAPS or MAPTEMP"}},
  };
  for (const Case& c : cases) {
    // The file check is passed in as a function, so the rule is tested on plain lists without any
    // folder.
    auto has = [&c](std::string_view name) {
      for (std::string_view present : c.present)
        if (present == name) return true;
      return false;
    };
    EXPECT_EQ(MissingForWhole(c.kind, c.game, has), c.missing) << c.present.size();
  }
}

}  // namespace
}  // namespace td::install
