/*
 * Checks the drawing primitives by reading cells back from an in-memory TextScreen. Areas are
 * given as top row, left column, bottom row, right column, counted from 1 with both ends included.
 * Passing kKeepAttribute changes characters and leaves the colours already on the screen.
 */
#include "toolkit/screen_primitives.h"

#include <gtest/gtest.h>

namespace td {
namespace {

TEST(ScreenPrimitives, FillAreaBlanksExactlyTheRectangle) {
  TextScreen screen;
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) screen.put(r, c, Cell{'x', 0x42});
  FillArea(screen, 1, 1, 3, 80, 0x1e);
  EXPECT_EQ(screen.at(1, 1), (Cell{' ', 0x1e}));
  EXPECT_EQ(screen.at(3, 80), (Cell{' ', 0x1e}));
  EXPECT_EQ(screen.at(4, 1), (Cell{'x', 0x42}));
  // A single row, columns 10 to 12: the character turns blank while 0x42 from the first fill
  // stays.
  FillArea(screen, 10, 10, 10, 12, kKeepAttribute);
  EXPECT_EQ(screen.at(10, 11), (Cell{' ', 0x42}));
}

TEST(ScreenPrimitives, BoxCornersEdgesAndTypes) {
  // Types 1 to 4 each select their own set of six characters; 219 is expected back as the
  // character for every part.
  const struct {
    int type;
    std::uint8_t h, v, tl, tr, bl, br;
  } cases[] = {{1, 196, 179, 218, 191, 192, 217},
               {2, 205, 186, 201, 187, 200, 188},
               {3, 205, 179, 213, 184, 212, 190},
               {4, 196, 186, 214, 183, 211, 189},
               {219, 219, 219, 219, 219, 219, 219}};
  for (const auto& c : cases) {
    TextScreen screen;
    DrawBox(screen, 4, 2, 24, 79, c.type, 31);
    EXPECT_EQ(screen.at(4, 2).character, c.tl) << c.type;
    EXPECT_EQ(screen.at(4, 79).character, c.tr);
    EXPECT_EQ(screen.at(24, 2).character, c.bl);
    EXPECT_EQ(screen.at(24, 79).character, c.br);
    for (int col = 3; col <= 78; ++col) {
      EXPECT_EQ(screen.at(4, col).character, c.h);
      EXPECT_EQ(screen.at(24, col).character, c.h);
    }
    for (int row = 5; row <= 23; ++row) {
      EXPECT_EQ(screen.at(row, 2), (Cell{c.v, 31}));
      EXPECT_EQ(screen.at(row, 79).character, c.v);
      EXPECT_EQ(screen.at(row, 3), Cell{});  // the inside is not touched
    }
  }
}

TEST(ScreenPrimitives, AttributeTwoFiftyFiveKeepsEveryAttribute) {
  TextScreen screen;
  // Sums run from 2 to 105, so they fit a byte, never equal 255, and differ between neighbours,
  // which exposes an attribute that was overwritten or copied from the next cell.
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) screen.putAttribute(r, c, static_cast<std::uint8_t>(r + c));
  DrawBox(screen, 4, 2, 24, 79, 2, kKeepAttribute);
  WriteText(screen, 1, 1, "text", kKeepAttribute);
  FillCells(screen, 2, 1, 80, '*', kKeepAttribute);
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) ASSERT_EQ(screen.at(r, c).attribute, r + c) << r << "," << c;
  EXPECT_EQ(screen.rowText(1, 1, 4), "text");
}

}  // namespace
}  // namespace td
