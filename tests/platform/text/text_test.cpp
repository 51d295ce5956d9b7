// The shared text rules: blanks only are trimmed, at either end; fixed
// widths cut and pad, and case folds the ASCII letters alone (code page 437 bytes
// above 127, such as the accented letters of a title, stay as they are).
#include "platform/text/text.h"

#include <gtest/gtest.h>

#include <string>

namespace td::text {
namespace {

TEST(TextTest, RightTrimmedTakesOffTrailingBlanksOnly) {
  struct Case {
    std::string_view in;
    std::string out;
  };
  const Case cases[] = {
      {"", ""},           {"   ", ""},       {"WL6  ", "WL6"},         {"  A B  ", "  A B"},
      {"tab\t", "tab\t"}, {"cr\r ", "cr\r"}, {"no blank", "no blank"},
  };
  for (const Case& c : cases) EXPECT_EQ(RightTrimmed(c.in), c.out) << '"' << c.in << '"';
}

TEST(TextTest, LeftTrimmedTakesOffLeadingBlanksOnly) {
  struct Case {
    std::string_view in;
    std::string out;
  };
  const Case cases[] = {
      {"", ""},           {"   ", ""},       {"  WL6", "WL6"},         {"  A B  ", "A B  "},
      {"\ttab", "\ttab"}, {" \rcr", "\rcr"}, {"no blank", "no blank"},
  };
  for (const Case& c : cases) EXPECT_EQ(LeftTrimmed(c.in), c.out) << '"' << c.in << '"';
}

TEST(TextTest, FixedTextCutsOrPadsToTheWidth) {
  EXPECT_EQ(FixedText("AB", 3), "AB ");
  EXPECT_EQ(FixedText("ABCD", 3), "ABC");
  EXPECT_EQ(FixedText("", 2), "  ");
  EXPECT_EQ(FixedText("ABC", 0), "");
}

TEST(TextTest, CaseFoldsAsciiLettersAndLeavesOtherBytes) {
  // 0x81 is u-umlaut and 0x9A U-umlaut in code page 437: no ASCII fold.
  const std::string mixed = "readme.Wl6 [x]@`{}\x81\x9A";
  EXPECT_EQ(UpperCased(mixed), "README.WL6 [X]@`{}\x81\x9A");
  EXPECT_EQ(LowerCased(mixed), "readme.wl6 [x]@`{}\x81\x9A");
  for (int code = 0; code < 256; ++code) {
    const char c = static_cast<char>(code);
    const bool lower = code >= 'a' && code <= 'z';
    const bool upper = code >= 'A' && code <= 'Z';
    EXPECT_EQ(UpperAscii(c), lower ? static_cast<char>(code - 32) : c) << code;
    EXPECT_EQ(LowerAscii(c), upper ? static_cast<char>(code + 32) : c) << code;
  }
}

TEST(TextTest, EqualIgnoringCaseComparesWholeTexts) {
  EXPECT_TRUE(EqualIgnoringCase("MenuFlag.Wl6", "MENUFLAG.wl6"));
  EXPECT_TRUE(EqualIgnoringCase("", ""));
  EXPECT_FALSE(EqualIgnoringCase("VSWAP", "VSWAP "));
  EXPECT_FALSE(EqualIgnoringCase("VSWAP", "VSWAQ"));
  EXPECT_FALSE(EqualIgnoringCase("\x81", "\x9A"));  // no fold above 127
}

// Usable where keys are decoded at compile time (key::AltLetter).
static_assert(UpperAscii('q') == 'Q' && LowerAscii('Q') == 'q' && UpperAscii('1') == '1');

}  // namespace
}  // namespace td::text
