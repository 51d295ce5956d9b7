#pragma once
// Checksums of files as the release tables write them: MD5, SHA-1 and
// SHA-256 in lower-case hex. The file is read in large blocks once, through
// libnettle, so that hashing a game's data costs what reading it does.
#include <optional>
#include <string>
#include <vector>

namespace td::digest {

enum class Kind { kMd5, kSha1, kSha256 };

// The file's checksum, or nothing when it cannot be opened or read whole.
std::optional<std::string> OfFile(const std::string& path, Kind kind);
// Checksums of several kinds from one read of the file, in the order asked.
std::optional<std::vector<std::string>> OfFile(const std::string& path, const std::vector<Kind>& kinds);

// The checksum of bytes in memory, for the tests and small records.
std::string OfBytes(const std::string& bytes, Kind kind);

// The length of a checksum's hex text: 32, 40 or 64.
std::size_t HexLength(Kind kind);

}  // namespace td::digest
