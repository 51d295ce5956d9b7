#pragma once
// The journal of a change to a game's patches (tarn import brings a patch's
// files in, tarn remove takes them out): PATCHES.JNL (install::kPatchJournal)
// in the program folder, written whole and flushed before the first file of
// the game folder moves, marked once every list of the change is saved, and
// removed when all is done. A journal found later means the change was cut off (a kill, a
// crash, a power cut), and settling it puts the game folder and the lists
// as they were before the change (cut off before the lists were saved) or
// as they are after it (cut off later), never a mix.
//
// How a change uses it, in this order:
//   1. write each new file under its hidden temporary name (NewFiles), and
//      each list's new contents into its replacement (not yet closed);
//   2. PatchJournal::begin(change): the game folder, the patch's ID, each
//      file (name, temporary name, inode number, size and modification
//      time) and each list (old and new bytes, a checksum of each);
//   3. move the files: new ones from their temporary names to their names
//      (NewFiles::place), files taken out from their names to their
//      temporary names (durable_files::MoveWithoutReplacing);
//   4. save the lists, then PatchJournal::listsSaved();
//   5. PatchJournal::finish(): files taken out are removed, the journal goes.
// A failure (not a kill) before step 4 is taken back with undo().
//
// init and add-game write through the same journal (WriteSetupChange):
// each file whole in it before the first is written, and "saved" from the
// start, so that the next tarn completes a change that was cut off.
//
// Settling acts only on what the journal can vouch for: names that carry
// the patch's ID (never the game's data extension or ORG) and the
// journal's temporary names, each only while the file there is the one
// recorded (inode number, size and modification time, which a rename
// keeps); a list only while it holds the bytes recorded, and only towards
// bytes that match their recorded checksum. A file in the way is kept as a
// numbered copy beside it and reported. The text form is journal_text.h.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos/dos_disk.h"
#include "platform/dos/host_folder.h"
#include "tarn/common/outcome.h"

namespace td {

// A file the change brings into the game folder or takes out of it: its
// name there, its hidden temporary name (file_replacement::TemporaryName of
// the name), and the inode number that tells it under either name.
struct JournalFile {
  std::string name;
  std::string temporary;
  std::uint64_t identity = 0;
  host_folder::FileStamp stamp;  // begin() records it
};

// A list of the program folder the change rewrites whole; no bytes for no
// file (a list the change creates, or removes).
struct JournalList {
  std::string name;  // as spelt on disk, or as created
  std::optional<std::string> oldBytes;
  std::optional<std::string> newBytes;
  bool inGameFolder = false;  // a file of the game folder (ACTIVE), not a list
};

struct PatchChange {
  std::string gameId;      // upper case, a game of TARNDECK.CFG (as it is once a setup change is done)
  std::string gameFolder;  // its host folder (both empty for init)
  std::vector<JournalFile> added;
  std::vector<JournalFile> removed;
  std::vector<JournalList> lists;
  bool setup = false;   // init or add-game: only whole files, completed once begun
  std::string patchId;  // the extension of every file added or removed; begin() records it
};

class PatchJournal {
 public:
  explicit PatchJournal(std::string programFolder);

  // Writes the journal and flushes it. Fails (with nothing moved yet) when
  // it cannot be written, or when a journal of a change not settled is there.
  tarn::Outcome begin(const PatchChange& change);
  // Every list is saved: from here on the change is completed, not undone.
  tarn::Outcome listsSaved();
  // Removes the files taken out, and the journal.
  void finish();
  // A failure before the lists are saved: the files back, the lists as they
  // were, the journal removed (kept when something could not be put back, so
  // that the next tarn tries again). Answers what could not be put back.
  std::vector<std::string> undo();

 private:
  std::string folder_;
  PatchChange change_;
  bool begun_ = false;
};

// Writes a setup change (no files added or removed; each list a file of
// the program folder, or of the game folder) through the journal: every
// file's new contents, refused where a file that is new to the change has
// turned up in any case, or where a replaced one is no longer as recorded.
// Answers 0, or a DOS error number and the name it was met at; the files
// already written are then put back (the journal is kept when they cannot
// be, and the next tarn completes the change).
int WriteSetupChange(const std::string& programFolder, const PatchChange& change, std::string& failedName);

// What the next tarn does with the program folder's journal: "completes
// it", "undoes it" or "leaves it as it is"; nothing when there is none.
std::optional<std::string> PatchJournalOutlook(const std::string& programFolder, const DosDisk& disk);

// Undoes or completes the journal of the program folder, if there is one,
// and removes it; `disk` (whose current folder is the program folder) reads
// the game folders of TARNDECK.CFG. A journal naming a game or folder that
// TARNDECK.CFG does not have, a list of another game, or names that are not
// plain names of the game folder, is not one tarn wrote: it is left as it is
// and reported. Answers the lines to report: none when there was no journal.
std::vector<std::string> SettlePatchJournal(const std::string& programFolder, const DosDisk& disk);

}  // namespace td
