#pragma once
// Which release a game's folder holds: the release whose files are all
// there with their sizes and checksums. A file is hashed only when its
// size is that of a file of a release of the edition, and at most once, so
// the folder's other files cost nothing. Spear of Destiny's releases come
// in parts: the files its missions share, and each mission's own, which
// count where they are in place (VSWAP.SD2 read as VSWAP.SOD).
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "install/release_record.h"
#include "install/releases.h"

namespace td::releases {

// A release as a whole folder holds it: one release, or Spear's shared
// files with one mission.
struct Candidate {
  std::vector<const install::Release*> parts;
  std::string key() const;    // "spear-of-destiny+spear-of-destiny-mission3"
  std::string label() const;  // the mission's label for Spear's, else the release's
  std::string title() const;  // add-game's title of the game
  std::string program() const;
  std::vector<const install::ReleaseFile*> files() const;
};

struct Identity {
  std::optional<Candidate> release;  // the release all of whose files match (the largest, where several do)
  // With no match: the candidate with the most files matching, and how
  // each of its other files differs ("VSWAP.WL6 is missing", ...).
  std::optional<Candidate> nearest;
  int nearestMatching = 0;
  std::vector<std::string> differences;
};

// The folder's files by upper-case name, with their spelling and size,
// and their checksums once taken.
class FolderContents {
 public:
  explicit FolderContents(const std::string& hostFolder);
  struct Entry {
    std::string onDisk;
    std::uint64_t size = 0;
  };
  const Entry* find(const std::string& upperName) const;
  // Asks for a checksum kind of a file before any is taken, so that the
  // file's one read takes every kind asked for.
  void want(const std::string& upperName, const std::string& kind);
  // The file's checksum of the kind ("md5", "sha1", "sha256"), from one read
  // of the file for all the kinds wanted; "" when it cannot be read.
  const std::string& checksum(const std::string& upperName, const std::string& kind);
  const std::string& folder() const { return folder_; }
  const std::map<std::string, Entry>& entries() const { return entries_; }

 private:
  std::string folder_;
  std::map<std::string, Entry> entries_;
  std::map<std::string, std::set<std::string>> wanted_;
  std::map<std::pair<std::string, std::string>, std::string> sums_;
};

// The candidates of an edition (a game ID) in table order: the releases of
// the edition that stand alone, then Spear's shared files with each mission.
std::vector<Candidate> CandidatesOf(const install::ReleaseTable& table, const std::string& edition);

Identity Identify(FolderContents& folder, const install::ReleaseTable& table, const std::string& edition);

// "Wolfenstein 3-D v1.4 (Apogee)", or "unknown release (nearest: ...;
// VSWAP.WL6 differs, ...)" where a known release shares a file with the
// folder, else "unknown release": the line scan and add-game print.
std::string IdentityText(const Identity& identity);

// The game's own files in the folder, upper case: those with the edition's
// data extension (and Spear's mission files) that are swapped as a family
// or named by a release of the edition (EANIM.BS6), and the program.
// Settings and saved games (CONFIG.WL6, SAVEGAM0.WL6) change as the game is
// played, and are not the game's own in this sense.
std::vector<std::string> OwnFileNames(const FolderContents& folder, const install::ReleaseTable& table,
                                      const std::string& edition, const std::string& program);

// The record add-game keeps: the release found and the game's own files
// that are there (`names`, upper case), each with its size and MD5.
install::ReleaseRecord RecordOf(const Identity& identity, FolderContents& folder,
                                const std::vector<std::string>& names);

// How the folder's files differ from the record: one sentence a file.
std::vector<std::string> ChangesSince(const install::ReleaseRecord& record, FolderContents& folder);

}  // namespace td::releases
