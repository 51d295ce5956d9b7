/*
 * Translates between CP437 bytes and Unicode in both directions, with one 256-entry glyph table as
 * the source for both. Going out, a byte picks its string from a UTF-8 table derived from the
 * glyphs. Coming in, UTF-8 is decoded one character at a time and each code point is searched for
 * in a sorted reverse table; what that lacks falls to StandIn(), then to a question mark. Both
 * derived tables are built at first use and stay unchanged, so no set-up call is needed.
 */
#include "platform/terminal/cp437.h"

#include <algorithm>
#include <array>
#include <utility>

namespace td::cp437 {
namespace {

// A literal table rather than iconv: it needs no locale, no converter
// modules, and iconv maps 1-31 to control characters instead of glyphs.
constexpr std::array<char32_t, 256> kGlyphs = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 20
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // 28
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 38
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 40
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // 48
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 50
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  // 58
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 60
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 68
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 70
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  // 78
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// Characters that look like a CP437 glyph but have another code point.
constexpr std::pair<char32_t, std::uint8_t> kLookAlikes[] = {
    {0x03B2, 0xE1},  // Greek beta, for the sharp s the PC drew as beta
    {0x2126, 0xEA},  // Ohm sign
    {0x2205, 0xED},  // empty set, drawn as phi
    {0x2208, 0xEE},  // element of, drawn as epsilon
    {0x03BC, 0xE6},  // Greek mu
};

using Reverse = std::array<std::pair<char32_t, std::uint8_t>, 255 + std::size(kLookAlikes)>;

// Sorted by code point. Byte 0 is left out so that a typed blank is 32.
const Reverse& ReverseTable() {
  // 255 glyphs and 5 look-alikes fill the array exactly. A slot left over would stay {0, 0}, sort
  // to the front and make U+0000 match byte 0.
  static const Reverse table = [] {
    Reverse t{};
    std::size_t n = 0;
    for (int byte = 1; byte < 256; ++byte) t[n++] = {kGlyphs[byte], static_cast<std::uint8_t>(byte)};
    for (auto entry : kLookAlikes) t[n++] = entry;
    // Pairs compare by code point first, the order FromUnicode() needs for its binary search; were
    // a code point listed twice, its lower byte would be found.
    std::sort(t.begin(), t.end());
    return t;
  }();
  return table;
}

// The strings are static, so the views ToUtf8() hands out stay valid after it returns.
const std::array<std::string, 256>& Utf8Table() {
  static const std::array<std::string, 256> table = [] {
    std::array<std::string, 256> t;
    for (int byte = 0; byte < 256; ++byte) AppendUtf8(t[byte], kGlyphs[byte]);
    return t;
  }();
  return table;
}

}  // namespace

// A std::uint8_t cannot exceed 255, so the index needs no range check.
char32_t ToUnicode(std::uint8_t byte) { return kGlyphs[byte]; }

std::string_view ToUtf8(std::uint8_t byte) { return Utf8Table()[byte]; }

void AppendUtf8(std::string& out, char32_t cp) {
  // Replaced before the length is chosen, so an invalid value takes the three-byte branch below.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  auto put = [&out](char32_t bits) { out.push_back(static_cast<char>(bits)); };
  if (cp < 0x80) {
    put(cp);
  } else if (cp < 0x800) {
    put(0xC0 | (cp >> 6));
    put(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // U+2592 becomes E2 96 92: the top 4 bits, then two groups of 6.
    put(0xE0 | (cp >> 12));
    put(0x80 | ((cp >> 6) & 0x3F));
    put(0x80 | (cp & 0x3F));
  } else {
    put(0xF0 | (cp >> 18));
    put(0x80 | ((cp >> 12) & 0x3F));
    put(0x80 | ((cp >> 6) & 0x3F));
    put(0x80 | (cp & 0x3F));
  }
}

std::string TextToUtf8(std::string_view bytes) {
  std::string out;
  // Only a lower bound: glyphs outside ASCII take two or three bytes each.
  out.reserve(bytes.size());
  for (unsigned char byte : bytes) out += ToUtf8(byte);
  return out;
}

// Look-alikes do not survive a round trip: U+03B2 gives 0xE1, which ToUnicode() turns into U+00DF.
std::optional<std::uint8_t> FromUnicode(char32_t cp) {
  const Reverse& table = ReverseTable();
  auto it = std::lower_bound(table.begin(), table.end(), cp,
                             [](const auto& entry, char32_t value) { return entry.first < value; });
  // The search stops at the first entry not below `cp`, which may be another character: U+0000
  // lands on U+0020 and gives none.
  if (it == table.end() || it->first != cp) return std::nullopt;
  return it->second;
}

namespace {

// The code point of the well-formed UTF-8 character at `at`, and its length;
// length 0 when the bytes there start none.
std::pair<char32_t, std::size_t> Utf8CharacterAt(std::string_view text, std::size_t at) {
  // `at` must lie inside `text`; the caller's loop condition sees to that.
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 0;
  if (lead < 0x80)
    length = 1;
  else if (lead >= 0xC2 && lead <= 0xDF)
    length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF)
    length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4)
    length = 4;
  // Length is still 0 for a continuation byte, for C0 and C1 (overlong forms only) and from F5 up;
  // the second test catches a character cut off by the end of the text.
  if (length == 0 || at + length > text.size()) return {0, 0};
  // The mask keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
  char32_t cp = length == 1 ? lead : lead & (0x3F >> (length - 1));
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) return {0, 0};
    cp = (cp << 6) | (next & 0x3F);
  }
  // Smallest code point per length, so that overlong spellings fail: E0 80 80 decodes to 0, below
  // 0x800.
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {0, 0};
  return {cp, length};
}

}  // namespace

std::string TextFromUtf8(std::string_view utf8, std::vector<ChangedCharacter>* changed) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const auto [cp, length] = Utf8CharacterAt(utf8, at);
    // An ill-formed byte is skipped alone, so the loop always advances and decoding resumes at the
    // next byte: E2 41 gives "?" and then "A".
    const std::size_t used = length == 0 ? 1 : length;
    const std::optional<std::uint8_t> byte = length == 0 ? std::nullopt : FromUnicode(cp);
    if (byte) {
      out += static_cast<char>(*byte);
    } else {
      const std::string_view standIn = length == 0 ? std::string_view() : StandIn(cp);
      const std::string put = standIn.empty() ? "?" : std::string(standIn);
      out += put;
      ChangedCharacter change{std::string(utf8.substr(at, used)), put};
      // Compared by original, so a repeated character is replaced each time but noted once, at its
      // first place. For an ill-formed byte the original is that raw byte, not valid UTF-8.
      if (changed != nullptr && std::none_of(changed->begin(), changed->end(), [&](const ChangedCharacter& noted) {
            return noted.original == change.original;
          }))
        changed->push_back(std::move(change));
    }
    at += used;
  }
  return out;
}

}  // namespace td::cp437
