#pragma once
// tarn import GAME SOURCE [--id ID] [--title TEXT] [--dry-run] [--program DIR]:
// installs a downloaded patch (a folder or a .zip archive) for a game of
// the program folder's TARNDECK.CFG in one step: its data files copied into
// the game folder under the patch ID, its document as README.<ID>, an entry
// appended to the graphics and the levels list it fills (see import_plan.h
// for the rules, import_writes.h for how the writes are taken back on a
// failure). It prints one line a file.
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tarn/common/import_usage.h"

namespace td {

struct ImportOptions {
  std::string programFolder;  // host folder holding TARNDECK.CFG, absolute
  std::string gameId;         // as typed
  std::string source;         // host path of the folder or archive
  std::optional<std::string> id;
  std::optional<std::string> title;
  bool dryRun = false;
  std::map<char, std::string> drives;  // the DOS drives the game folders are spelt with
  // Told the number of steps of the writing done after each one (see
  // CarryOutImport); tests stop the import there, as a kill would.
  std::function<void(int step)> afterStep;
  // Puts a question and answers whether it was a yes; empty: nobody to ask
  // (a script), and what would be asked is said as a warning instead. It is
  // asked when a listed patch already has the files.
  std::function<bool(const std::string& question)> ask;
};

// Answers the exit status: 0 done (or planned, for a dry run), 1 refused or
// failed, with the reasons on `err`. What a tarn cut off left in the
// installation is settled first (cut_off_work.h), as at tarn's start.
int ImportPatch(const ImportOptions& options, std::ostream& out, std::ostream& err);

// The arguments after "import"; `programFolderOf` turns a --program value
// ("" when none is given) into the program folder as tarn finds it. Answers
// the exit status, 2 for a command line it does not understand.
int RunImportCommand(const std::vector<std::string>& arguments,
                     const std::function<std::string(const std::string&)>& programFolderOf);

// tarn import --help, lines ending in "\n".
std::string ImportUsage();

}  // namespace td
