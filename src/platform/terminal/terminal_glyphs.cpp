#include "platform/terminal/terminal_glyphs.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/terminal/cp437.h"

namespace td {
namespace {

// By code point, as curses' own Unicode renderings of the ACS keys, plus
// the double and mixed lines of the code page on the single ones.
constexpr std::pair<char32_t, char> kLineDrawing[] = {
    {0x00A3, '}'},                                               // pound sign: ACS_STERLING
    {0x00B0, 'f'},                                               // degree: ACS_DEGREE
    {0x00B1, 'g'},                                               // plus-minus: ACS_PLMINUS
    {0x00B7, '~'},                                               // middle dot: ACS_BULLET
    {0x03C0, '{'},                                               // pi: ACS_PI
    {0x2022, '~'},                                               // bullet
    {0x2190, ','},                                               // arrows: ACS_LARROW, UARROW, RARROW, DARROW
    {0x2191, '-'}, {0x2192, '+'}, {0x2193, '.'}, {0x2219, '~'},  // bullet operator
    {0x2264, 'y'},                                               // ACS_LEQUAL
    {0x2265, 'z'},                                               // ACS_GEQUAL
    {0x2500, 'q'},                                               // lines: ACS_HLINE, VLINE, the corners, the tees, PLUS
    {0x2502, 'x'}, {0x250C, 'l'}, {0x2510, 'k'}, {0x2514, 'm'}, {0x2518, 'j'}, {0x251C, 't'}, {0x2524, 'u'},
    {0x252C, 'w'}, {0x2534, 'v'}, {0x253C, 'n'}, {0x2550, 'q'}, {0x2551, 'x'}, {0x2552, 'l'}, {0x2553, 'l'},
    {0x2554, 'l'}, {0x2555, 'k'}, {0x2556, 'k'}, {0x2557, 'k'}, {0x2558, 'm'}, {0x2559, 'm'}, {0x255A, 'm'},
    {0x255B, 'j'}, {0x255C, 'j'}, {0x255D, 'j'}, {0x255E, 't'}, {0x255F, 't'}, {0x2560, 't'}, {0x2561, 'u'},
    {0x2562, 'u'}, {0x2563, 'u'}, {0x2564, 'w'}, {0x2565, 'w'}, {0x2566, 'w'}, {0x2567, 'v'}, {0x2568, 'v'},
    {0x2569, 'v'}, {0x256A, 'n'}, {0x256B, 'n'}, {0x256C, 'n'}, {0x2588, '0'},  // full block: ACS_BLOCK
    {0x2591, 'h'},                                                              // light shade: ACS_BOARD
    {0x2592, 'a'},                                                              // medium and dark shade: ACS_CKBOARD
    {0x2593, 'a'}, {0x25B2, '-'},                                               // triangles, as the arrows
    {0x25BA, '+'}, {0x25BC, '.'}, {0x25C4, ','}, {0x2666, '`'},                 // diamond: ACS_DIAMOND
};

}  // namespace

char LineDrawingKey(char32_t codePoint) {
  static_assert(std::is_sorted(std::begin(kLineDrawing), std::end(kLineDrawing)));
  auto it = std::lower_bound(std::begin(kLineDrawing), std::end(kLineDrawing), codePoint,
                             [](const auto& entry, char32_t value) { return entry.first < value; });
  return it != std::end(kLineDrawing) && it->first == codePoint ? it->second : 0;
}

TerminalGlyph NarrowGlyph(std::uint8_t cp437, const std::function<bool(char32_t)>& localeHolds) {
  const char32_t codePoint = cp437::ToUnicode(cp437);
  if (localeHolds(codePoint)) return {TerminalGlyph::Kind::kCharacter, codePoint, 0};
  if (char key = LineDrawingKey(codePoint)) return {TerminalGlyph::Kind::kLineDrawing, '?', key};
  return {};
}

}  // namespace td
