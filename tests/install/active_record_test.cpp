// The ACTIVE record as tarn reads it: the same fields the menu program's
// field input reads from the same bytes.
#include "install/active_record.h"

#include <gtest/gtest.h>

namespace td::install {
namespace {

TEST(ActiveRecord, ParsesTheTwoIdsAsFieldInputDoes) {
  const struct {
    std::string contents;
    std::string graphics, levels;
  } cases[] = {
      {"\"A01\",\"B01\"\r\n", "A01", "B01"},
      {"\"a1\",\"   \"\r\n", "a1 ", "   "},
      {"  \"A01\" , \"B01\"", "A01", "B01"},   // blanks around fields
      {"A01,B01\r\n", "A01", "B01"},           // unquoted
      {"\"A0,1\",\"B01\"\r\n", "A0,", "B01"},  // a comma inside quotes is text, cut to three
      {"\"ABCDE\",\"B\"\r\n", "ABC", "B  "},
      {"\"A01\"\r\n", "A01", "   "},  // a missing field stays blank
      {"", "   ", "   "},
      {"\"A01\",\"B01\"\r\n\"X\",\"Y\"\r\n", "A01", "B01"},  // only the first line
      {"\"A01\"\n,\"B01\"\r\n", "A01", "B01"},               // an LF alone is text
      {"\"A01\"\r\n\"B01\"\r\n", "A01",
       "B01"},                                // a hand edit's field on the next line, read as the menu program reads it
      {"\"A01\"\x1a,\"B01\"", "A01", "   "},  // the text ends at a Ctrl-Z
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.contents);
    const ActivePatches patches = ParseActiveRecord(c.contents);
    EXPECT_EQ(patches.graphics, c.graphics);
    EXPECT_EQ(patches.levels, c.levels);
  }
}

TEST(ActiveRecord, WritesPaddedQuotedIdsThatReadBack) {
  EXPECT_EQ(ActiveRecordLine({"A01", "B01"}), "\"A01\",\"B01\"");
  EXPECT_EQ(ActiveRecordLine({"a", ""}), "\"a  \",\"   \"");
  EXPECT_EQ(ActiveRecordLine({"ABCD", "   "}), "\"ABC\",\"   \"");
  const ActivePatches back = ParseActiveRecord(ActiveRecordLine({"x", "B01"}) + "\r\n");
  EXPECT_EQ(back.graphics, "x  ");
  EXPECT_EQ(back.levels, "B01");
}

}  // namespace
}  // namespace td::install
