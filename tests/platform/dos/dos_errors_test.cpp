// The texts of the DOS error numbers: the error screen's messages and the
// words of tarn's reports, each number once, exactly as they are shown.
#include "platform/dos/dos_errors.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace td::dos_error {
namespace {

TEST(DosErrorsTest, TextsOfEachNumber) {
  struct Case {
    int number;
    std::string screen;
    std::string plain;
  };
  const Case cases[] = {
      {kOutOfMemory, "Out of memory.", "out of memory"},
      {kSubscriptOutOfRange, "Subscript out of range.", ""},
      {kOutOfStringSpace, "Out of string space.", ""},
      {kBadFileNumber, "Bad file name or number.", ""},
      {kFileNotFound, "File not found.", "no such file"},
      {kFileExists, "", "a file of that name is there"},
      {kDiskFull, "", "the disk is full"},
      {kBadFileName, "", "a bad file name"},
      {kAccessDenied, "", "access denied"},
      {kDriveNotReady, "", "the drive is not ready"},
      {kPathNotFound, "", "no such folder"},  // the error screen names the folder itself
      {kNone, "", ""},
      {kIllegalCall, "", ""},
      {kOverflow, "", ""},
      {kPastEnd, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScreenText(c.number), c.screen) << c.number;
    EXPECT_EQ(PlainText(c.number), c.plain) << c.number;
  }
}

TEST(DosErrorsTest, EachNumberStandsOnceWithSomeText) {
  std::set<int> numbers;
  for (const ErrorTexts& texts : kErrorTexts) {
    EXPECT_TRUE(numbers.insert(texts.number).second) << texts.number;
    EXPECT_FALSE(texts.screen.empty() && texts.plain.empty()) << texts.number;
  }
}

}  // namespace
}  // namespace td::dos_error
