#pragma once
// The folders tarn scan lists: below a folder, those holding data files of
// a game (it and up to kScanDepth levels of folders beneath, not below a
// game folder), found on a walk that reads each folder once and looks
// closer only at a folder with a file of a data extension; in the stores,
// the store folders that hold data files.
#include <string>
#include <vector>

namespace td::setup {

// In byte order.
std::vector<std::string> GameFoldersBelow(const std::string& root);

// `candidates` that hold data files, in their order.
std::vector<std::string> GameFoldersOf(const std::vector<std::string>& candidates);

}  // namespace td::setup
