#include "launcher/staged_saves.h"

#include <algorithm>

#include "install/engine_record.h"
#include "install/engine_saves.h"
#include "install/engines.h"
#include "platform/text/text.h"

namespace td {

namespace {

// The start folder is the program folder: tarn starts the menu program there.
std::string ProgramFile(const StartFolder& start, const std::string& name) {
  std::string folder = start.startDirectory;
  if (folder.size() < 2 || folder[1] != ':') folder = start.startDrive + folder;
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  return folder + name;
}

const install::Engine* FirstEngine(Run& run) {
  const std::string gameId = text::RightTrimmed(run.launch.currentId);
  std::string text;
  // No engines file is no failure: the game plays its menu line's command.
  if (run.screen.machine.disk.readFile(ProgramFile(run.start, install::EnginesFileName(gameId)), text) != 0)
    return nullptr;
  const std::vector<install::EngineChoice> engines = install::ParseEngines(text);
  return engines.empty() ? nullptr : &install::EngineOfKind(engines.front().kind);
}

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
  if (const std::optional<std::string> dos = disk.toDosPath(saves.hostFolder))
    for (const std::string& host : disk.matchFiles(*dos + "\\*.*")) saves.names.push_back(BaseName(host));
  std::sort(saves.names.begin(), saves.names.end());
  return saves;
}

}  // namespace td
