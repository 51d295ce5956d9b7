#pragma once
// How a code page 437 glyph is drawn where the terminal's character set is
// not UTF-8 (LANG=C, a Latin-1 locale): as itself where the locale's
// character set holds it, else as the nearest line-drawing character of the
// terminal's alternate set (curses' ACS_ characters, named here by their
// key: 'q' for ACS_HLINE), else as '?'. Decided without curses, so the
// table can be tested.
#include <cstdint>
#include <functional>

namespace td {

struct TerminalGlyph {
  enum class Kind { kCharacter, kLineDrawing };
  Kind kind = Kind::kCharacter;
  char32_t character = '?';  // kCharacter: the code point to send
  char lineDrawing = 0;      // kLineDrawing: the ACS key
  bool operator==(const TerminalGlyph&) const = default;
};

// The ACS key for a code point, 0 where the alternate set has nothing like
// it. The set has single lines only, so double and mixed lines and corners
// take the single line of the same shape; the three shades are its board
// and checker board, the full block its block.
char LineDrawingKey(char32_t codePoint);

// `localeHolds` answers whether the locale's character set can encode a
// code point.
TerminalGlyph NarrowGlyph(std::uint8_t cp437, const std::function<bool(char32_t)>& localeHolds);

}  // namespace td
