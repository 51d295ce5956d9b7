#pragma once
// RELEASE.<id>: what tarn add-game found in a game's folder, kept so that
// tarn scan can name the folder's release and tarn check can tell when a
// file of the game has changed since. Tab-separated text lines:
//   release <key> <label>          ("-" and "unknown release" when none matched)
//   file <name> <size> md5 <hex>   one line a file of the game's own
// Lines starting with # are comments; lines of other kinds are skipped, so
// that a later TarnDeck can add kinds.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace td::install {

inline const std::string kUnknownReleaseKey = "-";
inline const std::string kUnknownReleaseLabel = "unknown release";

struct RecordedFile {
  std::string name;  // as spelt in the folder
  std::uint64_t size = 0;
  std::string kind;  // "md5"
  std::string checksum;
};

struct ReleaseRecord {
  std::string key = kUnknownReleaseKey;
  std::string label = kUnknownReleaseLabel;
  std::vector<RecordedFile> files;
};

std::string ReleaseRecordText(const ReleaseRecord& record);
// Nothing when the text has no release line.
std::optional<ReleaseRecord> ParseReleaseRecord(const std::string& text);

}  // namespace td::install
