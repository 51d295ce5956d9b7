#include "program/flag_files.h"

#include "install/active_record.h"
#include "install/patch_ids.h"
#include "program/text_records.h"
#include "toolkit/dos_services.h"

namespace td {

std::string ActivePatchFileName(const Run& run) { return install::ActiveFile(run.state.currentId); }

void ReadPositions(Run& run, const std::string& name) {
  ReportingFile file(run.toolkit);
  file.openForInput(name);
  InputFields(file, {run.state.addonSelection, run.state.mainSelection});
  file.close();
}

void ReadAddonPosition(Run& run) {
  ReportingFile file(run.toolkit);
  file.openForInput(kAddonFlag);
  InputFields(file, {run.state.addonSelection});
  file.close();
}

void WritePositions(Run& run, const std::string& name) {
  ReportingFile file(run.toolkit);
  file.openForOutput(name);
  WriteRecord(file, {long{run.state.addonSelection}, long{run.state.mainSelection}});
  file.close();
}

void RenameFlag(Run& run, const std::string& oldName, const std::string& newName) {
  RenameFile(run.toolkit, oldName, newName);
}

void WriteActivePatches(Run& run, const std::string& graphicsId, const std::string& levelsId) {
  ReportingFile file(run.toolkit);
  file.openForOutput(ActivePatchFileName(run));
  PrintLine(file, {install::ActiveRecordLine({graphicsId, levelsId})});
  file.close();
}

namespace {

// The id of the entry for the game's own files ("Original graphics"), which
// no data file carries, when the list has one.
void OriginalIfListed(const MenuList& list, std::string& id) {
  for (int entry = 1; entry <= list.count; ++entry)
    if (list.at(entry).id == install::kOriginalPatchId) id = install::kOriginalPatchId;
}

}  // namespace

void ReadActivePatches(Run& run) {
  // A game folder without its ACTIVE file (a new one: nothing chosen yet)
  // plays its own files, which the lists' 000 entries stand for; nothing is
  // written until a patch is chosen. A list without that entry keeps the id
  // as it is, and the game menu's notice asks for a choice.
  if (!FileExists(run.toolkit, ActivePatchFileName(run))) {
    OriginalIfListed(run.graphics, run.state.activeGraphicsId);
    OriginalIfListed(run.levels, run.state.activeLevelsId);
    return;
  }
  ReportingFile file(run.toolkit);
  file.openForInput(ActivePatchFileName(run));
  constexpr std::size_t kWidth = install::kPatchIdWidth;
  InputFields(file, {{run.state.activeGraphicsId, kWidth}, {run.state.activeLevelsId, kWidth}});
  file.close();
}

}  // namespace td
