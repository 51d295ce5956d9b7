#include "program/flag_files.h"

#include "install/active_record.h"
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

void ReadActivePatches(Run& run) {
  ReportingFile file(run.toolkit);
  file.openForInput(ActivePatchFileName(run));
  constexpr std::size_t kWidth = install::kPatchIdWidth;
  InputFields(file, {{run.state.activeGraphicsId, kWidth}, {run.state.activeLevelsId, kWidth}});
  file.close();
}

}  // namespace td
