/*
 * Carries the file changes of a setup command to the patch journal's writer and turns its DOS
 * errors into messages for the user. WriteTogether packs all writes into one PatchChange, so they
 * succeed or fail as one. SettleFirst belongs before it in a command: a journal still lying in the
 * program folder makes the new change fail.
 */
#include "tarn/setup/setup_writes.h"

#include <map>

#include "install/file_names.h"
#include "install/menu_file_text.h"
#include "platform/dos/dos_disk.h"
#include "platform/dos/dos_errors.h"
#include "platform/dos/new_files.h"
#include "platform/text/shown_text.h"
#include "platform/text/text.h"
#include "tarn/settle/cut_off_work.h"
#include "tarn/settle/patch_journal.h"

namespace td::setup {
namespace {

// An error without a text of its own still gives a full message, "failed" followed by its number.
std::string ErrorText(int error) {
  const std::string_view text = dos_error::PlainText(error);
  return (text.empty() ? std::string("failed") : std::string(text)) + " (DOS error " + std::to_string(error) + ")";
}

}  // namespace

tarn::Outcome WriteTogether(const std::string& programFolder, const std::string& gameId, const std::string& gameFolder,
                            const std::vector<FileWrite>& writes) {
  PatchChange change;
  change.setup = true;
  change.gameId = gameId;
  change.gameFolder = gameFolder;
  // The game folder may be the program folder itself: ACTIVE is told by name.
  for (const FileWrite& write : writes) {
    // The last field marks a file of the game folder. Comparing folders alone would miss ACTIVE
    // when both folders are the same. For init the game ID is empty, and no ACTIVE name is formed
    // from it.
    const bool active = !gameId.empty() && text::EqualIgnoringCase(write.name, install::ActiveFile(gameId));
    change.lists.push_back({write.name, write.replaces ? std::optional(write.oldBytes) : std::nullopt, write.bytes,
                            active || write.folder != programFolder});
  }
  std::string failed;
  // On failure `failed` receives the name of the file concerned. The journal's own name together
  // with kFileExists means an earlier change is still unsettled, which gets advice instead of an
  // error number.
  const int error = WriteSetupChange(programFolder, change, failed);
  if (error == 0) return {};
  if (failed == install::kPatchJournal && error == dos_error::kFileExists)
    return tarn::Outcome::Failed(install::kPatchJournal + " of a change that was cut off is in " + programFolder +
                                 "; start tarn there once to settle it");
  return tarn::Outcome::Failed("cannot write " + failed + ": " + ErrorText(error));
}

std::string MenuFileBytes(const std::vector<std::string>& lines) { return install::MenuFileText(lines); }

void SettleFirst(const std::string& programFolder, const std::map<char, std::string>& drives, std::ostream& err) {
  for (const std::string& line : SettleCutOffWork(programFolder, DosDisk(drives, programFolder)))
    err << "tarn: " << ShownName(line) << "\n";
}

}  // namespace td::setup
