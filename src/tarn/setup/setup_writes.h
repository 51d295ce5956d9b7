#pragma once
// How the setup commands write: every file of a command, whole, into the
// patch journal first (tarn/settle/patch_journal.h), then each file replaced
// whole (written and flushed under a temporary name, then renamed, as the
// editor saves), a new file never over one of its name in any case. A
// failure at any step leaves every folder as it was; a kill leaves the
// journal, and the next tarn completes the command from it.
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tarn/common/outcome.h"

namespace td::setup {

struct FileWrite {
  std::string folder;  // host folder, absolute
  std::string name;    // as spelt on disk for a replacement; as it is to be created for a new file
  std::string bytes;
  bool replaces = false;  // false: a new file, refused when one of the name is there in any case
  std::string oldBytes;   // a replacement's old contents, put back when a later step fails
};

inline FileWrite NewFile(std::string folder, std::string name, std::string bytes) {
  return {std::move(folder), std::move(name), std::move(bytes), false, ""};
}
inline FileWrite Replacement(std::string folder, std::string name, std::string bytes, std::string oldBytes) {
  return {std::move(folder), std::move(name), std::move(bytes), true, std::move(oldBytes)};
}

// `writes` go into the program folder, or into the folder of the game
// (empty for init) that the TARNDECK.CFG they leave gives it.
tarn::Outcome WriteTogether(const std::string& programFolder, const std::string& gameId, const std::string& gameFolder,
                            const std::vector<FileWrite>& writes);

// A menu file's bytes from its lines, each a 256-character record with
// CR LF, as the editor saves.
std::string MenuFileBytes(const std::vector<std::string>& lines);

// Settles what a tarn cut off left in the installation (a patch journal,
// hidden temporary files; tarn/settle/cut_off_work.h) before a command
// changes it, each line said on `err` as tarn's start says it. The caller
// holds the folder lock.
void SettleFirst(const std::string& programFolder, const std::map<char, std::string>& drives, std::ostream& err);

}  // namespace td::setup
