#pragma once
// The flag file, whose name tells the outer start command which menu is
// open, and whose content keeps the add-on and main-menu positions; and each
// game's file of active patches.
#include <string>

#include "install/file_names.h"
#include "program/run.h"

namespace td {

using install::kAddonFlag;
using install::kEndFlag;
using install::kMainFlag;
// "MENUFLAG." followed by a game id.
inline std::string GameFlag(const std::string& gameId) { return install::FlagFile(gameId); }
// "ACTIVE." followed by the current game id.
std::string ActivePatchFileName(const Run& run);

void ReadPositions(Run& run, const std::string& name);
void ReadAddonPosition(Run& run);
void WritePositions(Run& run, const std::string& name);
void RenameFlag(Run& run, const std::string& oldName, const std::string& newName);

void WriteActivePatches(Run& run, const std::string& graphicsId, const std::string& levelsId);
void ReadActivePatches(Run& run);

}  // namespace td
