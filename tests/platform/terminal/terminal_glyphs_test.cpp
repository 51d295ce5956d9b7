#include "platform/terminal/terminal_glyphs.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/terminal/cp437.h"

namespace td {
namespace {

// The 40 line and corner glyphs of the code page, 0xB3 to 0xDA, each as the
// single-line ACS shape with the same arms, read off the PC's own pictures.
TEST(TerminalGlyphs, EveryBoxGlyphHasTheLineOfItsShape) {
  const std::string shapes = "xuuukkuxkjjjkmvwtqnttmlvwtqnvvwwmmllnnjl";
  ASSERT_EQ(shapes.size(), 0xDA - 0xB3 + 1u);
  for (int byte = 0xB3; byte <= 0xDA; ++byte)
    EXPECT_EQ(LineDrawingKey(cp437::ToUnicode(static_cast<std::uint8_t>(byte))), shapes[byte - 0xB3])
        << "byte 0x" << std::hex << byte;
}

TEST(TerminalGlyphs, SymbolsOfTheAlternateSet) {
  const struct {
    std::uint8_t byte;
    char key;  // 0: the alternate set has nothing like it
  } cases[] = {
      {0xDB, '0'}, {0xB0, 'h'}, {0xB1, 'a'}, {0xB2, 'a'}, {0xF8, 'f'}, {0xF1, 'g'}, {0x9C, '}'},
      {0xE3, '{'}, {0xF3, 'y'}, {0xF2, 'z'}, {0x04, '`'}, {0x07, '~'}, {0xF9, '~'}, {0xFA, '~'},
      {0x18, '-'}, {0x19, '.'}, {0x1A, '+'}, {0x1B, ','}, {0x1E, '-'}, {0x1F, '.'}, {0x10, '+'},
      {0x11, ','}, {'A', 0},    {' ', 0},    {0x82, 0},   {0xDC, 0},   {0xDF, 0},   {0x01, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LineDrawingKey(cp437::ToUnicode(c.byte)), c.key) << "byte 0x" << std::hex << int(c.byte);
}

// What the locale holds comes first; the alternate set stands in for the
// rest, and '?' for what neither has.
TEST(TerminalGlyphs, NarrowGlyphByLocale) {
  auto ascii = [](char32_t c) { return c >= 0x20 && c < 0x7F; };
  auto latin1 = [](char32_t c) { return c >= 0x20 && c < 0x100 && c != 0x7F; };
  auto everything = [](char32_t) { return true; };
  using K = TerminalGlyph::Kind;
  const TerminalGlyph unknown{K::kCharacter, '?', 0};
  const struct {
    std::uint8_t byte;
    TerminalGlyph inAscii, inLatin1, inEverything;
  } cases[] = {
      {'A', {K::kCharacter, 'A', 0}, {K::kCharacter, 'A', 0}, {K::kCharacter, 'A', 0}},
      {'?', {K::kCharacter, '?', 0}, {K::kCharacter, '?', 0}, {K::kCharacter, '?', 0}},
      {0x82, unknown, {K::kCharacter, 0xE9, 0}, {K::kCharacter, 0xE9, 0}},
      {0xCD, {K::kLineDrawing, '?', 'q'}, {K::kLineDrawing, '?', 'q'}, {K::kCharacter, 0x2550, 0}},
      {0xC9, {K::kLineDrawing, '?', 'l'}, {K::kLineDrawing, '?', 'l'}, {K::kCharacter, 0x2554, 0}},
      {0xF8, {K::kLineDrawing, '?', 'f'}, {K::kCharacter, 0xB0, 0}, {K::kCharacter, 0xB0, 0}},
      {0xDC, unknown, unknown, {K::kCharacter, 0x2584, 0}},
      {0x01, unknown, unknown, {K::kCharacter, 0x263A, 0}},
      {0x7F, unknown, unknown, {K::kCharacter, 0x2302, 0}},
      {0x00, {K::kCharacter, ' ', 0}, {K::kCharacter, ' ', 0}, {K::kCharacter, ' ', 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NarrowGlyph(c.byte, ascii), c.inAscii) << "byte 0x" << std::hex << int(c.byte);
    EXPECT_EQ(NarrowGlyph(c.byte, latin1), c.inLatin1) << "byte 0x" << std::hex << int(c.byte);
    EXPECT_EQ(NarrowGlyph(c.byte, everything), c.inEverything) << "byte 0x" << std::hex << int(c.byte);
  }
}

}  // namespace
}  // namespace td
