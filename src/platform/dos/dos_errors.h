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
constexpr int kFileExists = 58;  // new name of a rename exists
constexpr int kDiskFull = 61;
constexpr int kPastEnd = 62;
constexpr int kBadFileName = 64;
constexpr int kAccessDenied = 70;  // also a read-only file system
constexpr int kDriveNotReady = 71;
constexpr int kPathNotFound = 76;  // directory to change to is missing

// Maps a host errno onto the nearest DOS error number.
int FromErrno(int error_number);

// The texts of an error number: the menu program's error screen shows
// `screen` above the number (none for most numbers; 76 names the missing
// folder, which only the screen knows); tarn's reports say `plain`.
struct ErrorTexts {
  int number;
  std::string_view screen;
  std::string_view plain;
};
inline constexpr ErrorTexts kErrorTexts[] = {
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
    {kPathNotFound, "", "no such folder"},
};
// Empty for a number the table gives no such text.
std::string_view ScreenText(int number);
std::string_view PlainText(int number);
}  // namespace td::dos_error
