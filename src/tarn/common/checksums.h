#pragma once
// Checksums of bytes in memory, of the kinds the release tables use ("md5",
// "sha1", "sha256"), for the rooms that compare a file read from elsewhere
// (an archive's) with one of a game folder (releases::FolderContents).
#include <string>

namespace td::tarn {

// The lower-case hex checksum of the kind; "" for a kind it does not know.
std::string ChecksumOf(const std::string& bytes, const std::string& kind);

}  // namespace td::tarn
