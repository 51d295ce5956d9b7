// The record files' one reader and writer: the fields field input reads
// from a record's bytes, where it stops, and the records written.
#include "install/record_fields.h"

#include <gtest/gtest.h>

namespace td::install {
namespace {

TEST(RecordFields, NumbersAsFieldInputReadsThem) {
  const struct {
    std::string bytes;
    std::vector<std::int16_t> numbers;  // after the read; each starts at 99
    FieldStop stop;
  } cases[] = {
      {"7,3\r\n", {7, 3}, FieldStop::kNone},
      {"7,3", {7, 3}, FieldStop::kNone},
      {"7\r\n3\r\n", {7, 3}, FieldStop::kNone},         // a number on a later line
      {"7\n3\n", {7, 99}, FieldStop::kPastEnd},         // an LF alone ends no number: all one field
      {"  7 ,  3  \r\n", {7, 3}, FieldStop::kNone},     // blanks around fields
      {"7 3\r\n", {7, 3}, FieldStop::kNone},            // a blank ends a number
      {"-12,+5\r\n", {-12, 5}, FieldStop::kNone},       // signs
      {"12ab,3x4\r\n", {12, 3}, FieldStop::kNone},      // the digits before anything else
      {"abc,4\r\n", {0, 4}, FieldStop::kNone},          // no digits: 0
      {"7\r\n", {7, 99}, FieldStop::kPastEnd},          // short: the rest keeps its value
      {"", {99, 99}, FieldStop::kPastEnd},              // empty
      {"\r\n\r\n", {99, 99}, FieldStop::kPastEnd},      // line ends only
      {"7\x1a,3\r\n", {7, 99}, FieldStop::kPastEnd},    // the text ends at a Ctrl-Z
      {"40000,3\r\n", {99, 99}, FieldStop::kOverflow},  // past 16 bits
      {"1,-32769\r\n", {1, 99}, FieldStop::kOverflow},
      {"32767,-32768\r\n", {32767, -32768}, FieldStop::kNone},
      {"\"7\",3\r\n", {0, 3}, FieldStop::kNone},  // a quote is no digit
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    std::int16_t first = 99, second = 99;
    RecordBytes source(c.bytes);
    EXPECT_EQ(ReadFields(source, {first, second}), c.stop);
    EXPECT_EQ((std::vector<std::int16_t>{first, second}), c.numbers);
  }
}

TEST(RecordFields, TextsAsFieldInputReadsThem) {
  const struct {
    std::string bytes;
    std::size_t width;
    std::string first, second;  // after the read; each starts as "old"
    FieldStop stop;
  } cases[] = {
      {"\"A01\",\"B01\"\r\n", 0, "A01", "B01", FieldStop::kNone},
      {"\"A,1\",\"B01\"\r\n", 0, "A,1", "B01", FieldStop::kNone},     // a comma inside quotes is text
      {"\"A01\"xyz,\"B01\"\r\n", 0, "A01", "B01", FieldStop::kNone},  // text after the quote is dropped
      {"A01 ,B01\r\n", 0, "A01 ", "B01", FieldStop::kNone},           // unquoted: up to the comma
      {"A\n01,B01\r\n", 0, "A01", "B01", FieldStop::kNone},           // an LF is no part of an unquoted text
      {"\"A\n1\",B\r\n", 0, "A\n1", "B", FieldStop::kNone},           // but of a quoted one
      {"\"A01\"\r\n\"B01\"\r\n", 0, "A01", "B01", FieldStop::kNone},  // a field on the next line
      {"\"A01\r\n", 0, "A01\r\n", "old", FieldStop::kPastEnd},        // an unclosed quote runs to the end
      {"\"A01\"", 0, "A01", "old", FieldStop::kPastEnd},
      {"\"ABCDE\",\"B\"\r\n", 3, "ABC", "B  ", FieldStop::kNone},  // a fixed width pads and cuts
      {"\"A01\",\"B01\"\x1a\"junk\"", 3, "A01", "B01", FieldStop::kNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    std::string first = "old", second = "old";
    RecordBytes source(c.bytes);
    EXPECT_EQ(ReadFields(source, {{first, c.width}, {second, c.width}}), c.stop);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(second, c.second);
  }
}

TEST(RecordFields, WritesRecordsAndPrintLines) {
  EXPECT_EQ(RecordText({long{7}, long{-3}}), "7,-3\r\n");
  EXPECT_EQ(RecordText({std::string("A01"), long{2}}), "\"A01\",2\r\n");
  EXPECT_EQ(RecordText({}), "\r\n");
  EXPECT_EQ(PrintedText({std::string("\"A01\""), long{5}, long{-12}}), "\"A01\" 5 -12 \r\n");
  EXPECT_EQ(IntegerItem(0), " 0 ");
}

TEST(RecordFields, AWrittenRecordReadsBack) {
  for (const std::vector<long>& values : {std::vector<long>{0, 0}, {32767, -32768}, {-1, 512}}) {
    const std::string bytes = RecordText({values[0], values[1]});
    SCOPED_TRACE(bytes);
    std::int16_t first = 99, second = 99;
    RecordBytes source(bytes);
    EXPECT_EQ(ReadFields(source, {first, second}), FieldStop::kNone);
    EXPECT_EQ(first, values[0]);
    EXPECT_EQ(second, values[1]);
  }
}

}  // namespace
}  // namespace td::install
