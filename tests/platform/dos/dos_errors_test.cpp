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
      {kIllegalCall, "Illegal function call.", "a value out of range"},
      {kOverflow, "Overflow.", "a number too large"},
      {kOutOfMemory, "Out of memory.", "out of memory"},
      {kSubscriptOutOfRange, "Subscript out of range.", "more lines than the table holds"},
      {kOutOfStringSpace, "Out of string space.", "no room left for text"},
      {kBadFileNumber, "Bad file name or number.", "the file is not open"},
      {kFileNotFound, "File not found.", "no such file"},
      {kBadFileMode, "Bad file mode.", "not a text file to take whole"},
      {kFileExists, "File already exists.", "a file of that name is there"},
      {kDiskFull, "Disk full.", "the disk is full"},
      {kPastEnd, "Input past end of file.", "the file ends too soon"},
      {kBadFileName, "Bad file name.", "a bad file name"},
      {kAccessDenied, "Permission denied.", "read-only or access denied"},
      {kDriveNotReady, "Disk not ready.", "the drive is not ready"},
      {kPathNotFound, "Path not found.", "no such folder"},  // the error screen names the folder itself
      {kNone, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScreenText(c.number), c.screen) << c.number;
    EXPECT_EQ(PlainText(c.number), c.plain) << c.number;
  }
}

// Every number the program raises, and every number a host error becomes,
// says what went wrong on the error screen and in a report.
TEST(DosErrorsTest, EveryNumberTheProgramRaisesHasBothTexts) {
  std::set<int> raised = {kIllegalCall,   kOverflow,     kOutOfMemory,  kSubscriptOutOfRange, kOutOfStringSpace,
                          kBadFileNumber, kFileNotFound, kBadFileMode,  kFileExists,          kDiskFull,
                          kPastEnd,       kBadFileName,  kAccessDenied, kDriveNotReady,       kPathNotFound};
  for (int host = 1; host < 134; ++host) raised.insert(FromErrno(host));
  for (int number : raised) {
    EXPECT_FALSE(ScreenText(number).empty()) << number;
    EXPECT_FALSE(PlainText(number).empty()) << number;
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
