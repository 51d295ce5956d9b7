/*
 * Translates host errno values into the program's DOS error numbers and looks up the wording for a
 * number by scanning kErrorTexts, where an unlisted number yields empty text.
 */
#include "platform/dos/dos_errors.h"

#include <cerrno>

namespace td::dos_error {

// ENOENT is 53 even when a parent folder is missing, so callers wanting 76 check the folder first.
// Unlisted values become 70, so no failure passes for success.
int FromErrno(int error_number) {
  switch (error_number) {
    case 0: return kNone;
    case ENOENT: return kFileNotFound;
    case ENOTDIR: return kPathNotFound;
    case EEXIST:
    case ENOTEMPTY: return kFileExists;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return kDiskFull;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ: return kBadFileName;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case EBUSY: return kAccessDenied;
    case EIO:
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
    case ESTALE: return kDriveNotReady;
    case ENOMEM: return kOutOfMemory;
    default: return kAccessDenied;
  }
}

std::string_view ScreenText(int number) {
  for (const ErrorTexts& texts : kErrorTexts)
    if (texts.number == number) return texts.screen;
  return {};
}

std::string_view PlainText(int number) {
  for (const ErrorTexts& texts : kErrorTexts)
    if (texts.number == number) return texts.plain;
  return {};
}

}  // namespace td::dos_error
