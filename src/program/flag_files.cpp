#include "program/flag_files.h"

#include "install/active_record.h"
#include "install/flag_record.h"
#include "install/patch_ids.h"
#include "program/text_records.h"
#include "toolkit/dos_services.h"

namespace td {

std::string ActivePatchFileName(const LaunchState& launch) { return install::ActiveFile(launch.currentId); }

void ReadPositions(Toolkit& toolkit, MenuPositions& positions, const std::string& name) {
  ReportingFile file(toolkit);
  file.openForInput(name);
  InputRecord(file, [&positions](ReportingFile& source) {
    install::FlagPositions read{positions.addonSelection, positions.mainSelection};
    const install::FieldStop stop = install::ReadFlagRecord(source, read);
    positions.addonSelection = read.addon;
    positions.mainSelection = read.main;
    return stop;
  });
  file.close();
}

void ReadAddonPosition(Toolkit& toolkit, MenuPositions& positions) {
  ReportingFile file(toolkit);
  file.openForInput(kAddonFlag);
  InputRecord(file, [&positions](ReportingFile& source) {
    return install::ReadFlagAddonPosition(source, positions.addonSelection);
  });
  file.close();
}

void WritePositions(Toolkit& toolkit, const MenuPositions& positions, const std::string& name) {
  ReportingFile file(toolkit);
  file.openForOutput(name);
  file.write(install::FlagRecordText({positions.addonSelection, positions.mainSelection}));
  file.close();
}

void RenameFlag(Toolkit& toolkit, const std::string& oldName, const std::string& newName) {
  RenameFile(toolkit, oldName, newName);
}

void WriteActivePatches(Toolkit& toolkit, const LaunchState& launch, const std::string& graphicsId,
                        const std::string& levelsId) {
  ReportingFile file(toolkit);
  file.openForOutput(ActivePatchFileName(launch));
  file.write(install::ActiveRecordText({graphicsId, levelsId}));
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

void ReadActivePatches(Toolkit& toolkit, const InstallationTables& tables, LaunchState& launch) {
  // A game folder without its ACTIVE file (a new one: nothing chosen yet)
  // plays its own files, which the lists' 000 entries stand for; nothing is
  // written until a patch is chosen. A list without that entry keeps the id
  // as it is, and the game menu's notice asks for a choice.
  if (!FileExists(toolkit, ActivePatchFileName(launch))) {
    OriginalIfListed(tables.graphics, launch.activeGraphicsId);
    OriginalIfListed(tables.levels, launch.activeLevelsId);
    return;
  }
  ReportingFile file(toolkit);
  file.openForInput(ActivePatchFileName(launch));
  InputRecord(file, [&launch](ReportingFile& source) {
    install::ActivePatches patches{launch.activeGraphicsId, launch.activeLevelsId};
    const install::FieldStop stop = install::ReadActiveRecord(source, patches);
    launch.activeGraphicsId = patches.graphics;
    launch.activeLevelsId = patches.levels;
    return stop;
  });
  file.close();
}

}  // namespace td
