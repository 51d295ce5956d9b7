#pragma once
// DOS error numbers as the program reports them on its error screen.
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
}  // namespace td::dos_error
