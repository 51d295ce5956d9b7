// The end-screen delay as the editor stores it from its field.
#include "editor/end_screen_delay.h"

#include <gtest/gtest.h>

#include <optional>

#include "install/menu_columns.h"
#include "platform/text/text.h"

namespace td::test {
namespace {

TEST(EndScreenDelayTest, EveryFormOfTheField) {
  const struct {
    std::string field;
    std::string delay;
  } cases[] = {
      {"   ", "  "},  // no end screen
      {"5  ", " 5"}, {"05 ", " 5"}, {" 7 ", " 7"}, {"0  ", " 0"}, {"9  ", " 9"}, {"10 ", "10"}, {"12 ", "12"},
      {"99 ", "99"}, {"x  ", " 0"}, {"ab ", " 0"},  // no number: 0, the end screen until a key
      {"5x ", " 5"},                                // the number ends at the first other character
      {" 12", " 1"},                                // 12 is 10 or more, so the field's first two as typed
      {"1 2", " 1"}, {"-5 ", "-5"}, {"-12", "-1"}, {"-0 ", " 0"}, {"+3 ", " 3"}, {"1.5", " 1"}, {".5 ", " 0"},
      {"-.5", "-0"}, {"9.9", " 9"}, {"+12", "+1"}, {"10x", "10"}, {"010", "01"}, {"15 ", "15"},
  };
  for (const auto& c : cases) EXPECT_EQ(EndScreenDelay(c.field), c.delay) << "'" << c.field << "'";
}

TEST(EndScreenDelayTest, OnlyBlanksAndOneOrTwoDigitsAreStored) {
  const struct {
    const char* delay;
    bool storable;
  } cases[] = {
      {"  ", true},  {" 5", true},  {"5 ", true},  {"42", true},  {"01", true},  {"-3", false},
      {"+1", false}, {"-0", false}, {" .", false}, {"x ", false}, {"1x", false}, {"123", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsStorableDelay(c.delay), c.storable) << "'" << c.delay << "'";
}

// What a delay field may hold: blanks, or one or two digits; anything else
// is refused with the delay message rather than stored as something the
// user did not type ("xy" would be " 0", the end screen until a key).
TEST(EndScreenDelayTest, OnlyABlankFieldOrOneOrTwoDigitsAreTaken) {
  const struct {
    std::string field;
    std::optional<std::string> stored;  // none: refused
  } cases[] = {
      {"xy ", std::nullopt}, {"1x ", std::nullopt}, {"100", std::nullopt}, {"-3 ", std::nullopt}, {"   ", "  "},
      {"0  ", " 0"},         {"99 ", "99"},         {" 12", "12"},         {"5  ", " 5"},         {" 7 ", " 7"},
      {"05 ", " 5"},         {"1 2", std::nullopt}, {"+3 ", std::nullopt}, {"1.5", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("'" + c.field + "'");
    const std::optional<Refusal> refusal = CheckDelayField(c.field);
    EXPECT_EQ(refusal.has_value(), !c.stored.has_value());
    if (refusal) {
      ASSERT_FALSE(refusal->lines.empty());
      EXPECT_EQ(text::RightTrimmed(refusal->lines[0].text),
                "     The delay " + text::RightTrimmed(c.field) +
                    " cannot be used: enter 0 to 99 seconds, or a blank field.");
    } else {
      EXPECT_EQ(StoredDelay(c.field), *c.stored);
    }
  }
}

// The editor and the launcher read a delay by one rule: every field the
// launcher takes as an end screen the editor takes, and what the editor
// stores from a field it takes the launcher shows (or, blank, shows none).
TEST(EndScreenDelayTest, TheEditorTakesWhatTheLauncherShows) {
  const std::string characters = " 0159x-.+";
  int taken = 0;
  for (char a : characters)
    for (char b : characters)
      for (char c : characters) {
        const std::string field = {a, b, c};
        SCOPED_TRACE("'" + field + "'");
        const bool blank = field == "   ";
        EXPECT_EQ(!CheckDelayField(field).has_value(), blank || install::IsEndScreenDelay(field));
        if (CheckDelayField(field)) continue;
        ++taken;
        EXPECT_EQ(install::IsEndScreenDelay(StoredDelay(field)), !blank);
        if (blank) {
          EXPECT_EQ(StoredDelay(field), "  ");
        }
      }
  EXPECT_GT(taken, 1);
}

TEST(EndScreenDelayTest, LeadingNumber) {
  const struct {
    std::string text;
    double value;
  } cases[] = {{"", 0},  {"   ", 0}, {"42", 42},     {"  42x", 42}, {"-7", -7},
               {"+", 0}, {"-", 0},   {"2.25", 2.25}, {"x5", 0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.value) << "'" << c.text << "'";
}

}  // namespace
}  // namespace td::test
