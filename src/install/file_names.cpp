/*
 * Joins fixed beginnings to an id exactly as given; with an empty id the beginning alone remains,
 * which BoundOfFile uses for matching.
 */
#include "install/file_names.h"

namespace td::install {

std::string GraphicsListFile(const std::string& gameId) { return "GRAPHICS." + gameId; }
std::string LevelsListFile(const std::string& gameId) { return "LEVELS." + gameId; }
std::string FlagFile(const std::string& id) { return kFlagName + "." + id; }
std::string ActiveFile(const std::string& gameId) { return "ACTIVE." + gameId; }
std::string ReleaseRecordFile(const std::string& gameId) { return "RELEASE." + gameId; }

}  // namespace td::install
