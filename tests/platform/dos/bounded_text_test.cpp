// The bounded reader of the text files taken in whole: a file within its
// bound reads whole; one byte or one character past it is refused as what
// it is, wherever the pieces of the read fall, and nothing of it is kept.
#include "platform/dos/bounded_text.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/dos/dos_disk.h"
#include "platform/dos/dos_errors.h"
#include "support/temp_folder.h"

namespace td::test {
namespace {

TEST(BoundedText, ReadsWithinTheBoundAndRefusesPastIt) {
  constexpr std::size_t kPiece = DosFileReader::kPieceSize;
  const struct Case {
    const char* what;
    std::string bytes;
    TextBound bound;
    TextOverflow overflow;
  } cases[] = {
      {"empty", "", {10, 4}, TextOverflow::kNone},
      {"exactly the bytes", "ab\r\ncd\r\n", {8, 4}, TextOverflow::kNone},
      {"a byte more", "ab\r\ncd\r\nx", {8, 4}, TextOverflow::kTooLarge},
      {"the longest line", "abcd\r\nabcd", {100, 4}, TextOverflow::kNone},
      {"a character more", "abcd\r\nabcde", {100, 4}, TextOverflow::kLineTooLong},
      {"LF alone and CR alone end lines", "abcd\nabcd\rabcd", {100, 4}, TextOverflow::kNone},
      {"a long line is told before the size", std::string(50, 'A'), {20, 4}, TextOverflow::kLineTooLong},
      {"the size past a piece", std::string(kPiece + 10, '\n'), {kPiece + 9, 4}, TextOverflow::kTooLarge},
      {"the size at a piece's end", std::string(kPiece + 10, '\n'), {kPiece + 10, 4}, TextOverflow::kNone},
      {"a line across two pieces",
       std::string(kPiece - 2, '\n') + std::string(5, 'x'),
       {2 * kPiece, 4},
       TextOverflow::kLineTooLong},
      {"a line ending where a piece begins",
       std::string(kPiece - 2, '\n') + "xx\nxxxx",
       {2 * kPiece, 4},
       TextOverflow::kNone},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    folder.write("FILE.TXT", c.bytes);
    std::string contents = "old";
    const TextReading reading = ReadTextWithin(folder.at("FILE.TXT"), c.bound, contents);
    EXPECT_EQ(reading.error, 0);
    EXPECT_EQ(reading.overflow, c.overflow);
    EXPECT_EQ(contents, c.overflow == TextOverflow::kNone ? c.bytes : "");
  }
}

TEST(BoundedText, AMissingFileOrAFolderIsAnError) {
  TempFolder folder;
  folder.makeFolder("SUB");
  std::string contents;
  EXPECT_EQ(ReadTextWithin(folder.at("NONE.TXT"), {10, 10}, contents).error, dos_error::kFileNotFound);
  EXPECT_EQ(ReadTextWithin(folder.at("SUB"), {10, 10}, contents).error, dos_error::kAccessDenied);
}

}  // namespace
}  // namespace td::test
