/*
 * Finds what interrupted writers left in the program folder and the game folders, and either
 * clears it or describes it. SettleCutOffWork acts and CutOffWork reports, both walking the folder
 * list that Folders builds from the main menu file. Each deals with the patch journal before the
 * temporary files and answers lines to show the user.
 */
#include "tarn/settle/cut_off_work.h"

#include <algorithm>

#include "install/file_names.h"
#include "platform/dos/file_replacement.h"
#include "platform/dos/host_folder.h"
#include "tarn/common/program_files.h"
#include "platform/text/shown_text.h"
#include "tarn/settle/patch_journal.h"

namespace td {
namespace {

// The program folder, then each game folder once.
std::vector<std::string> Folders(const std::string& programFolder, const DosDisk& disk) {
  std::vector<std::string> folders = {programFolder};
  std::vector<std::string> config;
  // Without a readable menu file the program folder is still gone through.
  if (!tarn_files::ReadMenuFileLines(programFolder, install::kMainMenuFile, config)) return folders;
  for (const tarn_files::GameLine& line : tarn_files::GameLines(config)) {
    const std::string host = line.path.empty() ? "" : disk.toHostPath(line.path);
    if (host.empty() || !host_folder::IsFolder(host)) continue;
    // Several game lines can lead to one folder, or to the program folder itself; listing it twice
    // would report its leftovers twice in CutOffWork.
    if (std::find(folders.begin(), folders.end(), host) == folders.end()) folders.push_back(host);
  }
  return folders;
}

}  // namespace

std::vector<std::string> SettleCutOffWork(const std::string& programFolder, const DosDisk& disk) {
  // The journal first: it knows the temporary files of its own change.
  std::vector<std::string> lines = SettlePatchJournal(programFolder, disk);
  // Folders is called only after the journal is settled, so it reads the menu file as settling
  // left it.
  for (const std::string& folder : Folders(programFolder, disk))
    for (const std::string& entry : file_replacement::RemoveAllLeftovers(folder))
      lines.push_back("removed " + ShownName(host_folder::Join(folder, entry)) + ", left by a writer that was cut off");
  return lines;
}

std::vector<std::string> CutOffWork(const std::string& programFolder, const DosDisk& disk) {
  std::vector<std::string> lines;
  // This test comes first: a journal it names is reported as staying in place and is not passed to
  // PatchJournalOutlook.
  if (const std::string past = tarn_files::JournalPastBound(programFolder, install::kPatchJournal); !past.empty())
    lines.push_back(past +
                    ": tarn writes no such journal, so the next tarn here leaves it as it is; remove it once the "
                    "game folder is in order");
  else if (const std::optional<std::string> outlook = PatchJournalOutlook(programFolder, disk))
    lines.push_back(install::kPatchJournal +
                    " is left by a change that was cut off (an import, a removal, an init or an add-game); the "
                    "next tarn here " +
                    *outlook);
  for (const std::string& folder : Folders(programFolder, disk))
    for (const std::string& entry : file_replacement::AllLeftovers(folder))
      lines.push_back(ShownName(host_folder::Join(folder, entry)) +
                      " is a hidden temporary file left by a writer that was cut off; the next tarn here removes it");
  return lines;
}

}  // namespace td
