#pragma once
// The names of the files an installation is made of. The program creates
// them in upper case in the program folder (ACTIVE files in the game's
// folder) and finds them in any case.
#include <string>

namespace td::install {

inline const std::string kMainMenuFile = "TARNDECK.CFG";
inline const std::string kAddonFile = "ADDON.CFG";
inline const std::string kColourFile = "COLOR.CFG";
inline const std::string kLaunchScript = "TARNDECK.BAT";
// The renames of a running TARNDECK.BAT, kept by tarn while it runs the
// batch; one left behind means the batch was cut off.
inline const std::string kRenameJournal = "TARNDECK.JNL";
// The journal of an import (or removal) of a patch, kept by tarn while it
// changes a game folder and its lists (tarn/settle/patch_journal.h).
inline const std::string kPatchJournal = "PATCHES.JNL";

// The graphics and levels lists of a game: "GRAPHICS." and "LEVELS." with
// the game id (WL0 keeps its own lists; its data id plays no part here).
std::string GraphicsListFile(const std::string& gameId);
std::string LevelsListFile(const std::string& gameId);

// The flag file's name is the message to the outer start command: which
// menu is open, or which launch TARNDECK.BAT holds.
inline const std::string kFlagName = "MENUFLAG";
inline const std::string kMainFlagId = "TRN";
inline const std::string kAddonFlagId = "ADD";
inline const std::string kEndFlagId = "END";
// "MENUFLAG." with an id: TRN, ADD, END or a game id.
std::string FlagFile(const std::string& id);
inline const std::string kMainFlag = kFlagName + "." + kMainFlagId;
inline const std::string kAddonFlag = kFlagName + "." + kAddonFlagId;
inline const std::string kEndFlag = kFlagName + "." + kEndFlagId;

// A game's active patches, "ACTIVE." with the game id.
std::string ActiveFile(const std::string& gameId);

// The release a game's folder held when it was added, with its files'
// sizes and checksums (install/release_record.h): "RELEASE." with the game
// id, in the program folder, so that nothing is written into a store's folder.
std::string ReleaseRecordFile(const std::string& gameId);

// The folder of the wrappers that start a game's engines (engine_wrappers.h),
// in the program folder; tarn puts it on the interpreter's PATH.
inline const std::string kEnginesFolder = "ENGINES";

}  // namespace td::install
