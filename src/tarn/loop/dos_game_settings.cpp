/*
 * Gathers what DOSBox is told of one game from its engines file and the environment, and reads
 * which levels patch is active in its folder. The two parts meet in the levels id: the outer loop
 * takes it from ActiveLevelsId when a launch names none, and it then helps choose the save folder.
 */
#include "tarn/loop/dos_game_settings.h"

#include <cstdlib>

#include "install/active_record.h"
#include "install/engine_record.h"
#include "install/data_home.h"
#include "install/engine_saves.h"
#include "install/file_names.h"
#include "install/game_ids.h"
#include "tarn/common/program_files.h"
#include "tarn/loop/engine_wrapper_files.h"

namespace td {

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? "" : value;
}

// The first DOSBox line's file: the one "Play the game" uses when the game
// plays in DOSBox at all.
std::string OwnConf(const std::string& programFolder, const std::string& gameId) {
  // The first DOSBox line decides even when its dosboxConf is empty; later lines are not tried.
  for (const install::EngineChoice& engine : GameEngines(programFolder, gameId))
    if (install::IsDosBox(engine.kind)) return engine.dosboxConf;
  return "";
}

}  // namespace

std::map<std::string, DosGameSettings> DosGameSettingsOf(const std::string& programFolder, const std::string& gameId,
                                                         const std::string& gameFolder, const std::string& levelsId) {
  if (gameFolder.empty()) return {};
  DosGameSettings settings;
  settings.conf = OwnConf(programFolder, gameId);
  const std::string data = install::DataFolder(Environment("XDG_DATA_HOME"), Environment("HOME"));
  // With no data folder known, `saves` stays empty but the configuration file is still passed on.
  if (!data.empty()) settings.saves = data + "/" + install::SavesSubfolder(gameId, levelsId, install::DataIdOf(gameId));
  // The folder is the map's key, so it gets one spelling: "/games/castle//" becomes
  // "/games/castle", while "/" alone is kept.
  std::string folder = gameFolder;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return {{folder, settings}};
}

std::string ActiveLevelsId(const std::string& gameFolder, const std::string& gameId) {
  std::string contents;
  if (gameFolder.empty() || !tarn_files::ReadFolderFile(gameFolder, install::ActiveFile(gameId), contents))
    return install::kNoPatchId;
  return install::ParseActiveRecord(contents).levels;
}

}  // namespace td
