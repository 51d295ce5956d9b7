/*
 * Tables that pin down how a PC text attribute becomes what a terminal is told to draw. They cover
 * the mapping of colour numbers, the choice of colour depth, and the two combined into the look of
 * a cell.
 */
#include "platform/terminal/terminal_colours.h"

#include <gtest/gtest.h>

namespace td {
namespace {

TEST(TerminalColours, BiosOrderToAnsiOrder) {
  // The two orders swap the red and blue bits and keep green and brightness: 1 becomes 4, 3
  // becomes 6, and 12 (8 + 4) becomes 9 (8 + 1).
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int bios = 0; bios < 16; ++bios) EXPECT_EQ(TerminalColour(bios), expected[bios]) << bios;
}

TEST(TerminalColours, DepthChoice) {
  struct Case {
    bool hasColours;
    int colours;
    const char* noColour;
    ColourDepth depth;
  };
  // A noColour text turns colours off only when it is not empty; null and "" both leave the choice
  // to the other two values.
  const Case cases[] = {
      {true, 256, nullptr, ColourDepth::kSixteen}, {true, 16, nullptr, ColourDepth::kSixteen},
      {true, 8, nullptr, ColourDepth::kEight},     {false, 0, nullptr, ColourDepth::kNone},
      {false, 8, nullptr, ColourDepth::kNone},     {true, 256, "1", ColourDepth::kNone},
      {true, 256, "", ColourDepth::kSixteen},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseColourDepth(c.hasColours, c.colours, c.noColour), c.depth)
        << c.hasColours << " " << c.colours << " " << (c.noColour ? c.noColour : "(unset)");
}

TEST(TerminalColours, CellLooks) {
  struct Case {
    std::uint8_t attribute;
    ColourDepth depth;
    CellLook look;  // foreground, background, bold, reverse
  };
  using D = ColourDepth;
  // The low four bits are the foreground and the next three the background, each put into ANSI
  // order: 0x4E is 14 on 4, which gives 11 on 1. With eight colours the brightness bit turns into
  // bold, so the 15 of 0x1F becomes 7 and bold.
  const Case cases[] = {
      {0x07, D::kSixteen, {7, 0, false, false}},
      {0x1F, D::kSixteen, {15, 4, false, false}},  // white on blue
      {0x4E, D::kSixteen, {11, 1, false, false}},  // yellow on red
      {0x3C, D::kSixteen, {9, 6, false, false}},   // light red on cyan
      {0x9F, D::kSixteen, {15, 4, false, false}},  // blink bit ignored
      {0x1F, D::kEight, {7, 4, true, false}},
      {0x08, D::kEight, {0, 0, true, false}},
      {0x62, D::kEight, {2, 3, false, false}},  // green on brown
      // No colours: a light bar reverses, the dark body stays plain.
      {0x07, D::kNone, {7, 0, false, false}},
      {0x17, D::kNone, {7, 0, false, false}},
      {0x1F, D::kNone, {7, 0, true, false}},
      {0x1E, D::kNone, {7, 0, true, false}},
      {0x4F, D::kNone, {7, 0, true, false}},
      {0x70, D::kNone, {7, 0, false, true}},
      {0x30, D::kNone, {7, 0, false, true}},
      {0x71, D::kNone, {7, 0, false, true}},
      {0x2F, D::kNone, {7, 0, true, false}},
      {0xF0, D::kNone, {7, 0, false, true}},
      {0x00, D::kNone, {7, 0, false, false}},
  };
  for (const Case& c : cases) {
    CellLook look = LookOfCell(c.attribute, c.depth);
    EXPECT_EQ(look, c.look) << "attribute 0x" << std::hex << int(c.attribute) << " depth " << int(c.depth) << ": got "
                            << std::dec << look.foreground << "," << look.background << " bold " << look.bold
                            << " reverse " << look.reverse;
  }
}

}  // namespace
}  // namespace td
