#pragma once
// PATCHES.JNL as text (patch_journal.h says what it records): written by
// a change, read back by the settling of one that was cut off.
//
// A "#" line, then a line a record, fields separated by tabs, each field
// escaped (\\, \t, \r, \n and \xNN):
//   "game" (an import or removal) or "setup" (init, add-game), the game id
//       and its host folder (both empty for init);
//   "patch", the patch ID every file of the change carries as extension;
//   "add" or "remove", the name, the temporary name, the inode number, the
//       size and the modification time in nanoseconds;
//   "list" (in the program folder) or "file" (in the game folder), the
//       name, the old and the new contents ("-" for no file, else "=" and
//       the bytes), and the checksum of each ("-" for no file);
//   "end"; and, once the lists are saved, "saved".
// A journal of an older tarn has no patch line, add and remove lines
// without size and time, and list lines without checksums: it reads as
// older, and nothing of it is acted on.
#include <string>

#include "tarn/settle/patch_journal.h"

namespace td::journal_text {

enum class Form { kWhole, kOlder, kBroken };

std::string Text(const PatchChange& change, bool saved);
// The journal read back into `change`; kBroken for one that is not whole,
// not in either form, or whose contents do not match their checksums.
Form Parse(const std::string& text, PatchChange& change, bool& saved);

// The checksum recorded beside a file's contents: 16 hex digits.
std::string Checksum(const std::string& bytes);

}  // namespace td::journal_text
