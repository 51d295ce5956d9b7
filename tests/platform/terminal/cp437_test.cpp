#include "platform/terminal/cp437.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

namespace td {
namespace {

TEST(Cp437, GlyphsOfKnownBytes) {
  struct Case {
    std::uint8_t byte;
    char32_t glyph;
  };
  // 0xFF is the no-break space U+00A0, not U+0020, which lets it map back to its own byte.
  const Case cases[] = {
      {0x00, U' '}, {0x01, U'☺'}, {0x07, U'•'},  {0x0A, U'◙'},      {0x0D, U'♪'}, {0x1B, U'←'}, {0x1F, U'▼'},
      {0x20, U' '}, {0x41, U'A'}, {0x5C, U'\\'}, {0x7E, U'~'},      {0x7F, U'⌂'}, {0x80, U'Ç'}, {0x82, U'é'},
      {0x9E, U'₧'}, {0xB0, U'░'}, {0xB3, U'│'},  {0xC4, U'─'},      {0xC9, U'╔'}, {0xDB, U'█'}, {0xE1, U'ß'},
      {0xE6, U'µ'}, {0xFA, U'·'}, {0xFE, U'■'},  {0xFF, U'\u00A0'},
  };
  for (const Case& c : cases) EXPECT_EQ(cp437::ToUnicode(c.byte), c.glyph) << "byte " << int(c.byte);
}

// The control bytes are drawn as the PC drew them, in this order.
TEST(Cp437, ControlBytesAsGlyphs) {
  std::string bytes;
  for (int b = 1; b < 32; ++b) bytes.push_back(static_cast<char>(b));
  EXPECT_EQ(cp437::TextToUtf8(bytes), "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼");
  EXPECT_EQ(cp437::ToUtf8(0x7F), "⌂");
  EXPECT_EQ(cp437::ToUtf8(0x00), " ");
}

// iconv knows the upper half of the code page; the literal table must agree.
TEST(Cp437, UpperHalfAgreesWithIconv) {
  iconv_t converter = iconv_open("UTF-8", "CP437");
  if (converter == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "iconv has no CP437 here";
  // The lower half is left out because iconv turns bytes below 0x20 into control characters, not
  // into the glyphs expected here.
  for (int b = 0x80; b < 0x100; ++b) {
    char in[1] = {static_cast<char>(b)};
    char out[8] = {};
    char* inPtr = in;
    char* outPtr = out;
    std::size_t inLeft = 1, outLeft = sizeof out;
    ASSERT_NE(iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft), static_cast<std::size_t>(-1));
    // iconv moves outPtr past what it wrote, so the range from `out` to outPtr is exactly the one
    // encoded character.
    EXPECT_EQ(cp437::ToUtf8(static_cast<std::uint8_t>(b)), std::string(out, outPtr)) << "byte " << b;
  }
  iconv_close(converter);
}

TEST(Cp437, EveryGlyphMapsBackToItsByte) {
  for (int b = 1; b < 256; ++b) {
    auto back = cp437::FromUnicode(cp437::ToUnicode(static_cast<std::uint8_t>(b)));
    ASSERT_TRUE(back.has_value()) << "byte " << b;
    EXPECT_EQ(*back, b);
  }
  EXPECT_EQ(cp437::FromUnicode(U' '), 0x20);  // never byte 0
}

TEST(Cp437, TypedCharactersWithoutAndWithLookAlikes) {
  struct Case {
    char32_t typed;
    std::optional<std::uint8_t> byte;
  };
  // Greek beta U+03B2 has no byte of its own and takes that of ß, and the ohm sign U+2126 shares
  // 0xEA with omega. U+001B gives nothing although byte 0x1B draws an arrow: the arrow's own code
  // point is what leads to that byte.
  const Case cases[] = {
      {U'β', 0xE1},
      {U'Ω', 0xEA},
      {U'\u2126', 0xEA},
      {U'μ', 0xE6},
      {U'€', std::nullopt},
      {U'中', std::nullopt},
      {0x0000, std::nullopt},
      {U'\u001B', std::nullopt},
      {0x1F600, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cp437::FromUnicode(c.typed), c.byte) << "U+" << std::hex << static_cast<std::uint32_t>(c.typed);
}

TEST(Cp437, Utf8Encoding) {
  struct Case {
    char32_t codePoint;
    std::string utf8;
  };
  // The rows sit at the edges of the encoding: U+07FF is the last code point that fits two bytes.
  // A surrogate such as U+D800 and a value above U+10FFFF are no characters, so both become
  // U+FFFD, the bytes EF BF BD.
  const Case cases[] = {
      {U'A', "A"},
      {0x00E9, "\xC3\xA9"},
      {0x07FF, "\xDF\xBF"},
      {0x2502, "\xE2\x94\x82"},
      {0x1F600, "\xF0\x9F\x98\x80"},
      {0xD800, "\xEF\xBF\xBD"},
      {0x110000, "\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    std::string out;
    cp437::AppendUtf8(out, c.codePoint);
    EXPECT_EQ(out, c.utf8) << "U+" << std::hex << static_cast<std::uint32_t>(c.codePoint);
  }
}

}  // namespace
}  // namespace td

namespace td {
namespace {

TEST(Cp437, TextFromUtf8TakesEachCharacterToItsByte) {
  const std::pair<std::string, std::string> cases[] = {
      {"Castle patch", "Castle patch"},
      {"Caf\xC3\xA9 \xC3\x9C"
       "ber",
       "Caf\x82 \x9A"
       "ber"},
      {"\xE2\x94\x82 \xE2\x98\xBA", "\xB3 \x01"},
      {"\xE2\x82\xAC 5", "EUR 5"},  // no euro sign in the code page: its stand-in
      {"a\xC3"
       "b",
       "a?b"},  // a lead byte without its follower
      {"\xC0\xAF.",
       "?"
       "?."},                       // an overlong slash
      {"\xF0\x9F\x98\x80.", "?."},  // one character, one mark
      {"tab\there", "tab?here"},    // a control character is no glyph
  };
  for (const auto& [utf8, bytes] : cases) EXPECT_EQ(cp437::TextFromUtf8(utf8), bytes) << utf8;
}

// What the code page has stays; what it lacks takes its stand-in, or "?",
// and is noted once, in order.
TEST(Cp437, TextFromUtf8NotesWhatItChanged) {
  const struct {
    std::string utf8;
    std::string bytes;
    std::vector<std::pair<std::string, std::string>> changed;
  } cases[] = {
      {"Caf\xC3\xA9 Stra\xC3\x9F"
       "e",
       "Caf\x82 Stra\xE1"
       "e",
       {}},  // é and ß are in the code page
      {"Episode 1 \xE2\x80\x93 3", "Episode 1 - 3", {{"\xE2\x80\x93", "-"}}},
      {"\xE2\x80\x9C"
       "Castle\xE2\x80\x9D \xE2\x80\x98n\xE2\x80\x99 more",
       "\"Castle\" 'n' more",
       {{"\xE2\x80\x9C", "\""}, {"\xE2\x80\x9D", "\""}, {"\xE2\x80\x98", "'"}, {"\xE2\x80\x99", "'"}}},
      {"Wait\xE2\x80\xA6 \xEF\xAC\x81nal", "Wait... final", {{"\xE2\x80\xA6", "..."}, {"\xEF\xAC\x81", "fi"}}},
      {"Boss \xF0\x9F\x98\x80 \xF0\x9F\x98\x80", "Boss ? ?", {{"\xF0\x9F\x98\x80", "?"}}},
      {"\xC5\xBD\xC4\x8Fo\xC5\x82", "Zdol", {{"\xC5\xBD", "Z"}, {"\xC4\x8F", "d"}, {"\xC5\x82", "l"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    std::vector<cp437::ChangedCharacter> changed;
    EXPECT_EQ(cp437::TextFromUtf8(c.utf8, &changed), c.bytes);
    std::vector<std::pair<std::string, std::string>> noted;
    for (const cp437::ChangedCharacter& change : changed) noted.emplace_back(change.original, change.put);
    EXPECT_EQ(noted, c.changed);
  }
}

// Every stand-in is printable ASCII, for a character the code page lacks,
// and no longer than its UTF-8: typed, it makes no more keys than bytes.
TEST(Cp437, StandInsArePrintableAsciiNoLongerThanTheirCharacter) {
  int found = 0;
  for (char32_t cp = 0x80; cp <= 0x10FFFF; ++cp) {
    const std::string_view standIn = cp437::StandIn(cp);
    if (standIn.empty()) continue;
    ++found;
    std::string utf8;
    cp437::AppendUtf8(utf8, cp);
    const unsigned shown = static_cast<unsigned>(cp);
    EXPECT_LE(standIn.size(), utf8.size()) << std::hex << shown;
    for (char c : standIn) EXPECT_TRUE(c >= 32 && c < 127) << std::hex << shown;
    EXPECT_FALSE(cp437::FromUnicode(cp).has_value()) << "the code page has " << std::hex << shown;
  }
  EXPECT_GT(found, 150);
}

}  // namespace
}  // namespace td
