// COLOR.CFG and MENUFLAG.<id> as their one reader takes them from a file's
// bytes, hand edits among them, and the records their writer makes.
#include <gtest/gtest.h>

#include "install/colour_record.h"
#include "install/default_colours.h"
#include "install/flag_record.h"

namespace td::install {
namespace {

// Feeds record texts to the readers as plain strings and checks both the numbers stored and the
// stop reported, then writes records and reads them back. A field changes only once its number has
// been read, so the value it held before shows through after a stop. Numbers lists the colours in
// the order they have in the file, so that one comparison covers all five.
std::vector<std::int16_t> Numbers(const ColourRecord& c) {
  return {c.menu, c.border, c.highlight, c.borderType, c.background};
}

TEST(ColourRecord, ReadsTheFiveNumbersAsFieldInputDoes) {
  // The zeros in an expected row begin where reading stopped. In 31,27,99999,2,23 the third number
  // is above 32767, the most 16 bits hold, so it stays 0 and the 2 and 23 behind it are not taken.
  const struct {
    std::string bytes;
    std::vector<std::int16_t> colours;
    FieldStop stop;
  } cases[] = {
      {"31,27,112,2,23\r\n", {31, 27, 112, 2, 23}, FieldStop::kNone},
      {"23 ,\r\n31,112\r\n2,7", {23, 31, 112, 2, 7}, FieldStop::kNone},  // spread over lines by hand
      {"31 27 112 2 23", {31, 27, 112, 2, 23}, FieldStop::kNone},        // blanks between numbers
      {"31,27,112,2\r\n", {31, 27, 112, 2, 0}, FieldStop::kPastEnd},     // short: the last keeps its value
      {"31\n27\n112\n2\n23\n", {31, 0, 0, 0, 0}, FieldStop::kPastEnd},   // LF alone ends no number
      {"31,27,99999,2,23\r\n", {31, 27, 0, 0, 0}, FieldStop::kOverflow},
      {"31,27,112,2,23\x1a", {31, 27, 112, 2, 23}, FieldStop::kNone},
      {"31,27\x1a,112,2,23", {31, 27, 0, 0, 0}, FieldStop::kPastEnd},  // nothing after a Ctrl-Z
      {"", {0, 0, 0, 0, 0}, FieldStop::kPastEnd},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    const ColourReading reading = ParseColourRecord(c.bytes);
    EXPECT_EQ(reading.stop, c.stop);
    EXPECT_EQ(Numbers(reading.colours), c.colours);
  }
}

TEST(ColourRecord, WritesARecordThatReadsBack) {
  EXPECT_EQ(ColourRecordText({42, 31, 112, 2, 7}), "42,31,112,2,7\r\n");
  EXPECT_EQ(DefaultColourRecord(), "31,27,112,2,23\r\n");
  // Both ends of the 16-bit range and a negative number have to survive writing and reading.
  const ColourRecord colours = {-1, 32767, -32768, 0, 255};
  const ColourReading back = ParseColourRecord(ColourRecordText(colours));
  EXPECT_EQ(back.stop, FieldStop::kNone);
  EXPECT_EQ(Numbers(back.colours), Numbers(colours));
}

TEST(FlagRecord, ReadsBothPositionsOrTheAddonOne) {
  const struct {
    std::string bytes;
    FlagPositions both;  // each read starts from 5,6
    FieldStop bothStop;
    std::int16_t addon;
    FieldStop addonStop;
  } cases[] = {
      {"7,3\r\n", {7, 3}, FieldStop::kNone, 7, FieldStop::kNone},
      {"7\r\n", {7, 6}, FieldStop::kPastEnd, 7, FieldStop::kNone},  // the add-on menu needs no more
      {"", {5, 6}, FieldStop::kPastEnd, 5, FieldStop::kPastEnd},
      {"7\r\n3", {7, 3}, FieldStop::kNone, 7, FieldStop::kNone},
      {"70000,3\r\n", {5, 6}, FieldStop::kOverflow, 5, FieldStop::kOverflow},
      {"601,1\r\n\x1a", {601, 1}, FieldStop::kNone, 601, FieldStop::kNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    // Starting from 5,6 rather than zeros tells a field left alone from one read as 0: the record
    // 7 gives 7,6 and stops past the end, while 70000,3 leaves 5,6.
    FlagPositions both{5, 6};
    RecordBytes forBoth(c.bytes);
    EXPECT_EQ(ReadFlagRecord(forBoth, both), c.bothStop);
    EXPECT_EQ(both.addon, c.both.addon);
    EXPECT_EQ(both.main, c.both.main);
    std::int16_t addon = 5;
    // A source of its own lets this read begin at the first byte again, whatever the read of both
    // positions took.
    RecordBytes forAddon(c.bytes);
    EXPECT_EQ(ReadFlagAddonPosition(forAddon, addon), c.addonStop);
    EXPECT_EQ(addon, c.addon);
  }
}

TEST(FlagRecord, WritesARecordThatReadsBack) {
  EXPECT_EQ(FlagRecordText({7, 3}), "7,3\r\n");
  EXPECT_EQ(FlagRecordText({1, 0}), "1,0\r\n");
  // Zeros here mean that -4 and 601 can only come from the text.
  FlagPositions back{};
  const std::string text = FlagRecordText({-4, 601});
  RecordBytes source(text);
  EXPECT_EQ(ReadFlagRecord(source, back), FieldStop::kNone);
  EXPECT_EQ(back.addon, -4);
  EXPECT_EQ(back.main, 601);
}

}  // namespace
}  // namespace td::install
