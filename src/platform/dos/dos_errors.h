#pragma once
// DOS error numbers as the program reports them on its error screen, and
// the one table of what is said about each.
#include <string_view>

namespace td::dos_error {
constexpr int kNone = 0;
constexpr int kIllegalCall = 5;
constexpr int kOverflow = 6;
constexpr int kOutOfMemory = 7;
constexpr int kSubscriptOutOfRange = 9;
constexpr int kOutOfStringSpace = 14;
constexpr int kBadFileNumber = 52;  // file not open
constexpr int kFileNotFound = 53;
constexpr int kBadFileMode = 54;  // the file is not a text file the step can take whole
constexpr int kFileExists = 58;   // new name of a rename exists
constexpr int kDiskFull = 61;
constexpr int kPastEnd = 62;
constexpr int kBadFileName = 64;
constexpr int kAccessDenied = 70;  // also a read-only file system
constexpr int kDriveNotReady = 71;
constexpr int kPathNotFound = 76;  // directory to change to is missing

// Maps a host errno onto the nearest DOS error number.
int FromErrno(int error_number);

// The texts of an error number: the menu program's error screen shows
// `screen` above the number (76 names the missing folder instead, when the
// step names no file); tarn's reports, and the error screen's line under a
// file that could not be written, say `plain`. Every number the program
// raises has both.
struct ErrorTexts {
  int number;
  std::string_view screen;
  std::string_view plain;
};
inline constexpr ErrorTexts kErrorTexts[] = {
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
    {kPathNotFound, "Path not found.", "no such folder"},
};
// Empty for a number the table gives no such text.
std::string_view ScreenText(int number);
std::string_view PlainText(int number);
}  // namespace td::dos_error
