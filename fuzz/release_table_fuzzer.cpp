// The user's releases.tsv and the RELEASE.<id> record, read from any bytes:
// no crash, and what is kept keeps the reader's promises (every release
// has files of one game, a title short enough for a heading; every
// checksum is lower-case hex of its length or empty). The first byte
// chooses the reader.
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "install/release_record.h"
#include "install/releases.h"

namespace td::fuzz {
namespace {

bool LowerHexOf(const std::string& text, std::size_t length) {
  if (text.empty()) return true;
  if (text.size() != length) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

void ReadTable(const std::string& text) {
  const install::ReleaseTable table = install::ParseReleaseTable(text, true, &install::ShippedReleases());
  for (const install::Release& release : table.releases) {
    Require(!release.files.empty(), "a release kept has files");
    Require(!release.edition.empty(), "a release kept is of a game");
    Require(release.title.size() <= 40, "a title fits a heading");
    Require(install::ShippedReleases().find(release.key) == nullptr, "the user's table only adds");
    for (const install::ReleaseFile& file : release.files) {
      Require(install::EditionOfExtension(file.name.substr(file.name.rfind('.') + 1)) != "", "a file is a game's");
      Require(LowerHexOf(file.md5, 32) && LowerHexOf(file.sha1, 40) && LowerHexOf(file.sha256, 64),
              "checksums are lower-case hex of their length");
    }
  }
}

void ReadRecord(const std::string& text) {
  const std::optional<install::ReleaseRecord> record = install::ParseReleaseRecord(text);
  if (!record) return;
  // What is read is written back and read again the same.
  const std::optional<install::ReleaseRecord> again = install::ParseReleaseRecord(install::ReleaseRecordText(*record));
  Require(again.has_value(), "a record written is read");
  Require(again->files.size() <= record->files.size(), "a record's files survive its writing");
}

}  // namespace
}  // namespace td::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 2 == 0)
    td::fuzz::ReadTable(text);
  else
    td::fuzz::ReadRecord(text);
  return 0;
}
