#pragma once
// The most each kind of the installation's text files holds when a reader
// takes it in whole: what the largest file its writer makes needs. A file
// past its bound is no file of the kind (a mistake, or something else
// written over it) and is refused as too large or as having a line too long,
// never read whole.
#include <cstddef>
#include <string>

#include "install/menu_columns.h"
#include "install/menu_file_text.h"
#include "platform/text/text_bound.h"

namespace td::install {

// A menu file (TARNDECK.CFG, ADDON.CFG, a graphics or levels list) as the
// editor takes it: its lines of 256 characters, each with CR LF, and a
// Ctrl-Z as the old end-of-file mark.
inline constexpr std::size_t kMenuFileBytes = static_cast<std::size_t>(kMenuFileLines) * (kMenuLineWidth + 2) + 1;
inline constexpr TextBound kMenuFileBound{kMenuFileBytes, kMenuLineWidth};

// ACTIVE.<id>, MENUFLAG.<id> and COLOR.CFG hold a record of a few fields;
// a hand edit may spread it over some lines of the editor's width.
inline constexpr std::size_t kRecordFileLines = 8;
inline constexpr TextBound kRecordFileBound{kRecordFileLines * (kMenuLineWidth + 2) + 1, kMenuLineWidth};

// The longest host path, and the longest name in a folder.
inline constexpr std::size_t kHostPathMost = 4096;
inline constexpr std::size_t kNameMost = 255;

// TARNDECK.JNL: a line a rename, the host folder and two names; room for
// thousands of them, far more than a launch swaps in a game's folder.
inline constexpr std::size_t kRenameJournalLine = kHostPathMost + 2 * kNameMost + 2;
inline constexpr TextBound kRenameJournalBound{4u << 20, kRenameJournalLine};

// PATCHES.JNL holds the old and new bytes of the files a change rewrites
// whole, each with its checksum: an import or removal a game's graphics and
// levels list, add-game TARNDECK.CFG, both lists, ACTIVE and the release
// record (each far below a menu file at its largest), every byte escaped as
// \xNN; and a line for each file the change moves: two names, escaped too,
// the inode number, size and time, as many as a list has lines.
inline constexpr std::size_t kEscapedMost = 4;
inline constexpr std::size_t kListsPerChange = 5;
inline constexpr std::size_t kNumberMost = 21;  // a 64-bit number in decimal, and its tab
inline constexpr std::size_t kPatchJournalListLine =
    16 + kEscapedMost * kNameMost + 2 * (1 + kEscapedMost * kMenuFileBytes) + 2 * kNumberMost;
inline constexpr std::size_t kPatchJournalFileLine = 40 + 2 * kEscapedMost * kNameMost + 3 * kNumberMost;
inline constexpr std::size_t kPatchJournalHead = 256 + kEscapedMost * (kHostPathMost + kNameMost);
inline constexpr TextBound kPatchJournalBound{
    kPatchJournalHead + kListsPerChange * kPatchJournalListLine + kMenuFileLines * kPatchJournalFileLine,
    kPatchJournalListLine};

// The bound of a file of the installation by its name (in any case): the
// journals, the record files, else a menu file's.
TextBound BoundOfFile(const std::string& name);

}  // namespace td::install
