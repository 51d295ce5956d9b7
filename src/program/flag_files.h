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
std::string ActivePatchFileName(const LaunchState& launch);

// The flag file's record: the add-on position, then the main-menu one.
void ReadPositions(Toolkit& toolkit, MenuPositions& positions, const std::string& name);
void ReadAddonPosition(Toolkit& toolkit, MenuPositions& positions);
void WritePositions(Toolkit& toolkit, const MenuPositions& positions, const std::string& name);
void RenameFlag(Toolkit& toolkit, const std::string& oldName, const std::string& newName);

// The current game's ACTIVE. file.
void WriteActivePatches(Toolkit& toolkit, const LaunchState& launch, const std::string& graphicsId,
                        const std::string& levelsId);
void ReadActivePatches(Toolkit& toolkit, const InstallationTables& tables, LaunchState& launch);

}  // namespace td
