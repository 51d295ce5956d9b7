/*
 * Finds the saves of a game whose first engine takes its patches by argument, and names the files
 * for the caller to show. The engine is looked up first, since it decides whether there is such a
 * folder; the folder is then built as a host path and listed through the DOS disk.
 */
#include "launcher/staged_saves.h"

#include <algorithm>

#include "install/engine_saves.h"
#include "install/engines.h"
#include "platform/text/text.h"
#include "program/engine_files.h"

namespace td {

namespace {

const install::Engine* FirstEngine(Run& run) {
  const std::vector<install::EngineChoice> engines =
      ReadGameEngines(run.screen.toolkit, run.start, text::RightTrimmed(run.launch.currentId));
  // Points at the entry EngineOfKind refers to, not into the local list, which ends with this
  // call.
  return engines.empty() ? nullptr : &install::EngineOfKind(engines.front().kind);
}

// Without a slash, npos + 1 wraps to 0 and the whole name comes back.
std::string BaseName(const std::string& hostPath) { return hostPath.substr(hostPath.find_last_of('/') + 1); }

}  // namespace

std::optional<StagedSaves> StagedSavesOf(Run& run, const std::string& levelsId) {
  const std::string& dataFolder = run.screen.machine.dataFolder;
  const install::Engine* engine = FirstEngine(run);
  if (engine == nullptr || engine->delivery != install::PatchDelivery::kByArgument || dataFolder.empty())
    return std::nullopt;
  StagedSaves saves{std::string(engine->title),
                    dataFolder + "/" + install::SavesSubfolder(run.launch.currentId, levelsId, run.launch.dataId),
                    {}};
  DosDisk& disk = run.screen.machine.disk;
  // A folder with no DOS path leaves the names empty, yet the result still tells where the saves
  // belong.
  if (const std::optional<std::string> dos = disk.toDosPath(saves.hostFolder))
    for (const std::string& host : disk.matchFiles(*dos + "\\*.*"))
      // The engine's settings lie beside its saves, and are none.
      if (BaseName(host) != engine->configFile) saves.names.push_back(BaseName(host));
  std::sort(saves.names.begin(), saves.names.end());
  return saves;
}

}  // namespace td
