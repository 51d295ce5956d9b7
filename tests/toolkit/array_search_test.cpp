#include "toolkit/array_search.h"

#include <gtest/gtest.h>

namespace td::test {
namespace {

TEST(ArraySearchTest, FindInStringsComparesExactly) {
  const std::vector<std::string> ids = {"WL6", "SOD", "BS6", "SOD"};
  struct Case {
    int start;
    int count;
    std::string text;
    int expected;
  } cases[] = {
      {0, 1, "SOD", 1},   // the start element and the one after it
      {0, 1, "sod", -1},  // no case folding
      {0, 0, "SOD", -1},  // N = 0 examines the start element only
      {1, 0, "SOD", 0},  {2, 1, "SOD", 1},   {0, 3, "S?D", 1},
      {0, 3, "", 0},     {0, 3, "WL6X", -1},  // longer than every element
      {0, 3, "6", 0},                         // a part of an element is enough
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " from " + std::to_string(c.start));
    int count = c.count;
    EXPECT_EQ(FindInStrings(ids, c.start, count, c.text), c.expected);
    EXPECT_EQ(count, c.expected);  // the answer replaces the count
  }
}

TEST(ArraySearchTest, FindInRecordsSearchesTheWholeWidthExactly) {
  const std::vector<std::string> records = {"Wolf", "Spear of Destiny", "Blake"};
  struct Case {
    std::string text;
    int expected;
  } cases[] = {
      {"Destiny", 1},  {"destiny", -1},
      {"Blake ", 2},                                // trailing blanks of the width are searched
      {"Wolf    ", 0}, {std::string(21, ' '), -1},  // wider than the record
      {"B?ake", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int count = 2;
    EXPECT_EQ(FindInRecords(records, 0, 20, count, c.text), c.expected);
  }
}

TEST(ArraySearchTest, FindInRecordsAnyCaseUpperCasesTheCallersText) {
  const std::vector<std::string> records = {"WL6", "SOD"};
  std::string text = "sod";
  int count = 1;
  EXPECT_EQ(FindInRecordsAnyCase(records, 0, 3, count, text), 1);
  EXPECT_EQ(text, "SOD");
  EXPECT_EQ(count, 1);

  const std::vector<std::string> titles = {"The ABCD patch", "a bad day", "Chokage"};
  struct Case {
    std::string text;
    int start;
    int count;
    int expected;
    std::string afterwards;
  } cases[] = {
      {"b?d", 0, 2, 0, "B?D"},    {"b?d", 1, 1, 0, "B?D"},
      {"CHOK", 0, 2, 2, "CHOK"},  {"chok", 0, 1, -1, "CHOK"},  // the third title is past the count
      {"x1-y", 0, 2, -1, "X1-Y"},                              // only letters change
      {"?", 0, -1, -1, "?"},                                   // a negative count examines nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string searched = c.text;
    int n = c.count;
    EXPECT_EQ(FindInRecordsAnyCase(titles, c.start, 74, n, searched), c.expected);
    EXPECT_EQ(searched, c.afterwards);
  }
}

TEST(ArraySearchTest, QuestionMarkMatchesAnyCharacterButNeverPastTheEnd) {
  struct Case {
    std::string element;
    std::string text;
    bool anyCase;
    bool contained;
  } cases[] = {
      {"ABCD", "B?D", false, true},
      {"a bad day", "B?D", true, true},
      {"a bad day", "B?D", false, false},
      {"ab", "?", false, true},
      {"", "", false, true},
      {"", "?", false, false},
      {"abc", "c?", false, false},  // the "?" has no character after c
      {"a c", "a?c", false, true},  // blanks match too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element + " / " + c.text);
    EXPECT_EQ(ContainsText(c.element, c.text, c.anyCase), c.contained);
  }
}

}  // namespace
}  // namespace td::test
