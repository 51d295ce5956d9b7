#pragma once
// Where a tarn command looks for its program folder when it is given none,
// as names and in words. setup/program_home.h follows the rule made of
// these names, and every help states it in the words made of them, so the
// help cannot say one thing while the code does another.
#include <string>

namespace td {

// The setting that names the program folder.
inline constexpr const char* kProgramHomeVariable = "TARNDECK_HOME";
// The user's data folder, by the XDG rule, and where it is without it.
inline constexpr const char* kUserDataVariable = "XDG_DATA_HOME";
inline constexpr const char* kUserDataBelowHome = ".local/share";
// tarn's folder in the user's data folder.
inline constexpr const char* kProgramFolderName = "tarndeck";

// "$TARNDECK_HOME, else the current folder when it holds TARNDECK.CFG,
// else $XDG_DATA_HOME/tarndeck (~/.local/share/tarndeck without
// XDG_DATA_HOME)".
std::string ProgramFolderRule();

}  // namespace td
