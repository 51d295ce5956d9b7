// The stand-ins of characters the code page lacks: what a PC user would
// have typed for them. A small table of the common ones (dashes, quotes,
// spaces, the ellipsis, ligatures, a few signs) and the base letters of the
// accented Latin letters; no locale and no converter modules, as for the
// glyphs themselves.
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "platform/terminal/cp437.h"

namespace td::cp437 {
namespace {

// Sorted by code point. A stand-in is printable ASCII and never longer than
// its character's UTF-8, so that typed, it is no more keys than bytes.
constexpr std::pair<char32_t, std::string_view> kStandIns[] = {
    {0x00AD, "-"},   {0x00B4, "'"},   {0x00DE, "Th"},  {0x00FE, "th"}, {0x0132, "IJ"}, {0x0133, "ij"}, {0x0152, "OE"},
    {0x0153, "oe"},  {0x02BC, "'"},   {0x02C6, "^"},   {0x02DC, "~"},  {0x2002, " "},  {0x2003, " "},  {0x2004, " "},
    {0x2005, " "},   {0x2006, " "},   {0x2007, " "},   {0x2008, " "},  {0x2009, " "},  {0x200A, " "},  {0x2010, "-"},
    {0x2011, "-"},   {0x2012, "-"},   {0x2013, "-"},   {0x2014, "-"},  {0x2015, "-"},  {0x2018, "'"},  {0x2019, "'"},
    {0x201A, "'"},   {0x201B, "'"},   {0x201C, "\""},  {0x201D, "\""}, {0x201E, "\""}, {0x201F, "\""}, {0x2026, "..."},
    {0x202F, " "},   {0x2032, "'"},   {0x2033, "\""},  {0x2039, "<"},  {0x203A, ">"},  {0x2044, "/"},  {0x205F, " "},
    {0x20AC, "EUR"}, {0x2122, "TM"},  {0x2212, "-"},   {0x2215, "/"},  {0x3000, " "},  {0xFB00, "ff"}, {0xFB01, "fi"},
    {0xFB02, "fl"},  {0xFB03, "ffi"}, {0xFB04, "ffl"}, {0xFF0D, "-"},
};

// The base letter of each of U+00C0-U+017F ('?': none, or in the table
// above, or in the code page itself).
constexpr std::string_view kBaseLetters =
    "AAAAAA?CEEEEIIII"   // 00C0
    "DNOOOOOxOUUUUY??"   // 00D0
    "aaaaaa?ceeeeiiii"   // 00E0
    "dnooooo?ouuuuy?y"   // 00F0
    "AaAaAaCcCcCcCcDd"   // 0100
    "DdEeEeEeEeEeGgGg"   // 0110
    "GgGgHhHhIiIiIiIi"   // 0120
    "Ii??JjKkkLlLlLlL"   // 0130
    "lLlNnNnNnnNnOoOo"   // 0140
    "Oo??RrRrRrSsSsSs"   // 0150
    "SsTtTtTtUuUuUuUu"   // 0160
    "UuUuWwYyYZzZzZzs";  // 0170
constexpr char32_t kFirstBaseLetter = 0x00C0;

}  // namespace

std::string_view StandIn(char32_t codePoint) {
  // What the code page has stands for itself (é, ß): the table of base
  // letters covers them only to stay a plain run of letters.
  if (FromUnicode(codePoint)) return {};
  const auto* end = std::end(kStandIns);
  const auto* it = std::lower_bound(std::begin(kStandIns), end, codePoint,
                                    [](const auto& entry, char32_t value) { return entry.first < value; });
  if (it != end && it->first == codePoint) return it->second;
  if (codePoint >= kFirstBaseLetter && codePoint < kFirstBaseLetter + kBaseLetters.size()) {
    const std::string_view letter = kBaseLetters.substr(codePoint - kFirstBaseLetter, 1);
    if (letter != "?") return letter;
  }
  return {};
}

namespace {

// A character in double quotes, a double quote in single ones, so that a
// stand-in " reads as one.
std::string QuotedCharacter(const std::string& character) {
  return character.find('"') == std::string::npos ? "\"" + character + "\"" : "'" + character + "'";
}

}  // namespace

std::string ChangesText(const std::vector<ChangedCharacter>& changed) {
  std::string text;
  for (const ChangedCharacter& change : changed)
    text += (text.empty() ? "" : ", ") + QuotedCharacter(change.original) + " as " +
            QuotedCharacter(TextToUtf8(change.put));
  return text;
}

}  // namespace td::cp437
