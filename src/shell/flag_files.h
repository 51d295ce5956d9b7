#pragma once
// The flag file, whose name tells the outer start command which menu is
// open, and whose content keeps the add-on and main-menu positions; and each
// game's file of active patches.
#include <string>

#include "shell/run.h"

namespace td {

inline const std::string kMainFlag = "MENUFLAG.TRN";
inline const std::string kAddonFlag = "MENUFLAG.ADD";
inline const std::string kEndFlag = "MENUFLAG.END";
// "MENUFLAG." followed by a game id.
std::string GameFlag(const std::string& gameId);
// "ACTIVE." followed by the current game id.
std::string ActivePatchFileName(const Run& run);

void ReadPositions(Run& run, const std::string& name);
void ReadAddonPosition(Run& run);
void WritePositions(Run& run, const std::string& name);
void RenameFlag(Run& run, const std::string& oldName, const std::string& newName);

void WriteActivePatches(Run& run, const std::string& graphicsId, const std::string& levelsId);
void ReadActivePatches(Run& run);

}  // namespace td
