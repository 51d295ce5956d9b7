// The argument of `tarn play`'s hand-off: the ids in their columns, D for
// a dry run, and E with the place of an engine other than the first.
#include "install/hand_off.h"

#include <gtest/gtest.h>

namespace td::install {
namespace {

TEST(PlayHandOff, HoldsTheIdsTheDryRunAndTheEngine) {
  const struct {
    std::string game, graphics, levels;
    bool dryRun;
    std::size_t engine;
    std::string fields;  // after "\xffPLAY "
  } cases[] = {
      {"WL6", "A01", "B01", false, 0, "WL6A01B01"},
      {"WL6", "", "", true, 0, "WL6      D"},
      {"SOD", "", "B2", false, 1, "SOD   B2  E1"},
      {"WL6", "A01", "", true, 12, "WL6A01   DE12"},
      {"", "", "", false, 3, ""},  // the prefix alone, as the menu program tells the hand-off
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields);
    EXPECT_EQ(PlayHandOffArgument(c.game, c.graphics, c.levels, c.dryRun, c.engine), "\xffPLAY " + c.fields);
  }
}

}  // namespace
}  // namespace td::install
