/*
 * Keeps small pieces of menu state as one-record text files: the two menu positions under the flag
 * name the caller passes, and the active patch pair under a name built from the current game id.
 * Writers and readers share one field order, so a change to either side must be made to both.
 */
#include "shell/flag_files.h"

#include "shell/text_records.h"
#include "toolkit/dos_services.h"

namespace td {

std::string GameFlag(const std::string& gameId) { return "MENUFLAG." + gameId; }

std::string ActivePatchFileName(const Run& run) { return "ACTIVE." + run.state.currentId; }

void ReadPositions(Run& run, const std::string& name) {
  DosFile file(run.toolkit);
  file.openForInput(name);
  InputFields(file, {run.state.addonSelection, run.state.mainSelection});
  file.close();
}

void ReadAddonPosition(Run& run) {
  DosFile file(run.toolkit);
  file.openForInput(kAddonFlag);
  // The record's second field is left unread, so the main-menu position in memory survives this
  // call.
  InputFields(file, {run.state.addonSelection});
  file.close();
}

void WritePositions(Run& run, const std::string& name) {
  DosFile file(run.toolkit);
  file.openForOutput(name);
  WriteRecord(file, {long{run.state.addonSelection}, long{run.state.mainSelection}});
  file.close();
}

void RenameFlag(Run& run, const std::string& oldName, const std::string& newName) {
  RenameFile(run.toolkit, oldName, newName);
}

void WriteActivePatches(Run& run, const std::string& graphicsId, const std::string& levelsId) {
  DosFile file(run.toolkit);
  file.openForOutput(ActivePatchFileName(run));
  WriteRecord(file, {FixedText(graphicsId, 3), FixedText(levelsId, 3)});
  file.close();
}

void ReadActivePatches(Run& run) {
  DosFile file(run.toolkit);
  file.openForInput(ActivePatchFileName(run));
  InputFields(file, {{run.state.activeGraphicsId, 3}, {run.state.activeLevelsId, 3}});
  file.close();
}

}  // namespace td
