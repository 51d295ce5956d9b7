#pragma once
// The releases table: every known release of the games' data, each with
// its files' sizes and checksums, so that a folder can be told apart from
// another of the same edition (v1.2 from v1.4, Apogee's from id's build),
// which the data extension alone cannot do. The shipped table is built from
// data/known-data-files.tsv; a user's own releases.tsv, in the same columns,
// adds releases found later. Nothing here reads a disk.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace td::install {

// The user's own table, under $XDG_DATA_HOME/tarndeck (~/.local/share/tarndeck).
inline const std::string kUserReleaseTable = "releases.tsv";

struct ReleaseFile {
  std::string name;  // upper case, as the release ships it: "VSWAP.SD2"
  std::uint64_t size = 0;
  // Lower-case hex; empty where the table has "-".
  std::string md5;
  std::string sha1;
  std::string sha256;
};

struct Release {
  std::string key;      // "wolf3d-v14-apogee"
  std::string label;    // "Wolfenstein 3-D v1.4 (Apogee)"
  std::string edition;  // the game ID its files' extension gives: WL6, SOD (for .SD1-.SD3 too), ...
  std::string title;    // short enough for a menu heading: add-game's title of the game
  std::string program;  // the program or port build it needs, where known; "" else
  std::vector<ReleaseFile> files;
  bool fromUser = false;
};

struct ReleaseTable {
  std::vector<Release> releases;
  // One line a fault of the text read: "line 7: the size \"12a\" is no number".
  std::vector<std::string> problems;
  const Release* find(std::string_view key) const;
};

// The columns of a table's text, tab-separated: release, label, file, size,
// md5, sha1, sha256. Lines starting with # and the heading line are skipped;
// a faulty line is left out and named in `problems`. A line of a release
// that `known` already holds is a problem too: the user's table adds.
ReleaseTable ParseReleaseTable(std::string_view text, bool fromUser, const ReleaseTable* known = nullptr);

// The shipped table, parsed once.
const ReleaseTable& ShippedReleases();
// The shipped table's text (generated from data/known-data-files.tsv).
std::string_view ShippedReleaseText();

// The game ID a data file's extension gives, in any case: "WL6" for
// VSWAP.WL6, "SOD" for a mission's VSWAP.SD2; "" for no game's.
std::string EditionOfExtension(std::string_view extension);

// The mission of Spear of Destiny (a release of .SD1-.SD3 files alone)
// whose every file has the MD5 given for its in-place name ("VSWAP.SOD"),
// the mission in place among those of the table; null when none is.
const Release* MissionWithChecksums(const ReleaseTable& table, const std::map<std::string, std::string>& md5InPlace);

// Whether the file is one of Spear of Destiny's mission files (.SD1-.SD3).
bool IsMissionFile(std::string_view name);
// The name a release file has when it is the one in place: VSWAP.SD2 is
// read as VSWAP.SOD; every other file keeps its name.
std::string InPlaceName(const ReleaseFile& file);

}  // namespace td::install
