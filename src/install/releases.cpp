/*
 * Turns tab-separated text into a ReleaseTable and answers lookups on it. ParseReleaseTable hands
 * numbered lines to a TableReader, which either adds one file to a release or records a problem,
 * so a faulty line doesn't stop the ones after it. When the lines are through, done() fills in
 * each release's edition, title and program, since the edition can depend on the whole file list.
 * The checksum lookup compares files under their in-place names, where a mission's .SD1-.SD3 files
 * are called .SOD.
 */
#include "install/releases.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "install/game_ids.h"
#include "install/games.h"
#include "platform/text/text.h"

namespace td::install {
namespace {

// What the facts file does not say: a title that fits a menu heading (its
// labels run to 74 characters) and the program or port build a release
// needs, where that is known.
struct ShippedExtra {
  // Must be spelt exactly as in the table's first column: Complete compares it as it stands, and
  // an entry that matches no release has no effect.
  std::string_view key;
  std::string_view title;
  std::string_view program;
};

constexpr ShippedExtra kShippedExtras[] = {
    {"wolf3d-demo", "Wolfenstein 3-D shareware v1.4", "WOLF3D.EXE v1.4 shareware, or Wolf4SDL's shareware build"},
    {"wolf3d-v12", "Wolfenstein 3-D v1.2 (Apogee)", "WOLF3D.EXE v1.2"},
    {"wolf3d-v14-id", "Wolfenstein 3-D v1.4 (id Software)", "Wolf4SDL's id/GT/Activision v1.4 build"},
    {"wolf3d-v14-alt", "Wolfenstein 3-D v1.4 (id, other build)", ""},
    {"wolf3d-v14-apogee", "Wolfenstein 3-D v1.4 (Apogee)", "Wolf4SDL's Apogee v1.4 build"},
    {"spear-of-destiny-demo", "Spear of Destiny demo", "Wolf4SDL's Spear of Destiny demo build"},
    {"spear-of-destiny", "Spear of Destiny", "Wolf4SDL's Spear of Destiny build"},
    {"spear-of-destiny-mission1", "Spear of Destiny mission 1", "Wolf4SDL's Spear build, --mission 1"},
    {"spear-of-destiny-mission2", "Spear of Destiny: Return to Danger", "Wolf4SDL's Spear build, --mission 2"},
    {"spear-of-destiny-mission3", "Spear of Destiny: Ultimate Challenge", "Wolf4SDL's Spear build, --mission 3"},
    {"blakestone-v10", "Blake Stone: Aliens of Gold v1.0", ""},
    {"blakestone-v20", "Blake Stone: Aliens of Gold v2.0", ""},
    {"blakestone", "Blake Stone: Aliens of Gold v2.1", "bstone --aog"},
    {"blakestone-v30", "Blake Stone: Aliens of Gold v3.0", ""},
    {"planetstrike", "Blake Stone: Planet Strike", "bstone --ps"},
};

// A title the menus' headings hold beside " graphics" and the lists' words.
constexpr std::size_t kLongestTitle = 40;

// The fields are views into `line` and live no longer than its text. Empty columns are kept:
// "a\t\tb" gives three fields, the middle one empty, so a column's index never shifts.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t at = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', at);
    fields.push_back(line.substr(at, tab == std::string_view::npos ? std::string_view::npos : tab - at));
    if (tab == std::string_view::npos) return fields;
    at = tab + 1;
  }
}

bool IsHex(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); });
}

// A checksum column: "-" (not known) or hex of its length.
bool ReadChecksum(std::string_view field, std::size_t length, std::string& into) {
  // Leaves `into` untouched, so an unknown checksum stays the empty string of a fresh ReleaseFile.
  if (field == "-") return true;
  if (field.size() != length || !IsHex(field)) return false;
  // Stored in lower case, which lets MissionWithChecksums lower only the checksum it is given
  // before comparing.
  into = text::LowerCased(field);
  return true;
}

// What follows the last dot, without the dot; a name with no dot gives "", the same as one that
// ends in a dot.
std::string Extension(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? "" : std::string(name.substr(dot + 1));
}

// One line's file, or why it is none.
std::string ReadFile(const std::vector<std::string_view>& fields, ReleaseFile& file) {
  static const char* const kChecksums[] = {"md5", "sha1", "sha256"};
  // Upper case from here on: the check for a file listed twice, the MAPTEMP test and the in-place
  // names all compare these names exactly.
  file.name = text::UpperCased(fields[2]);
  if (file.name.empty() || file.name.find_first_of("/\\ ") != std::string::npos)
    return "the file name \"" + std::string(fields[2]) + "\" is no DOS file name";
  if (EditionOfExtension(Extension(file.name)).empty())
    return "the file " + file.name + " carries no game's data extension";
  const std::string_view size = fields[3];
  const auto [end, error] = std::from_chars(size.data(), size.data() + size.size(), file.size);
  // The whole column must be digits: "12a" parses as 12 without an error, but `end` then stands at
  // the a and the line is refused.
  if (size.empty() || error != std::errc() || end != size.data() + size.size())
    return "the size \"" + std::string(size) + "\" is no number";
  // These arrays run in step with kChecksums and with columns 4, 5 and 6 of the line; a change of
  // order in one needs the same in the others.
  std::string* sums[] = {&file.md5, &file.sha1, &file.sha256};
  const std::size_t lengths[] = {32, 40, 64};
  for (int i = 0; i < 3; ++i)
    if (!ReadChecksum(fields[4 + i], lengths[i], *sums[i]))
      return "the " + std::string(kChecksums[i]) + " \"" + std::string(fields[4 + i]) + "\" is neither - nor " +
             std::to_string(lengths[i]) + " hex digits";
  return "";
}

// The edition of a release's files: the shareware v1.0 edition shares WL1
// with v1.4 and is told by its MAPTEMP.
std::string EditionOf(const Release& release) {
  // Reads the first file, so the release must have one; done() removes releases without files
  // before this runs. One file is enough to tell the data ID, as line() lets in only files whose
  // extension gives the same edition.
  const std::string first = EditionOfExtension(Extension(release.files.front().name));
  // Several editions can share a data ID, and the extension gives just the first of them. A
  // release that holds a MAPTEMP file goes to the edition of that ID whose maps are MAPTEMP.
  for (const GameEdition* game : GamesWithDataId(DataIdOf(first)))
    for (const ReleaseFile& file : release.files)
      if (game->maps == "MAPTEMP" && file.name.rfind("MAPTEMP.", 0) == 0) return std::string(game->id);
  return first;
}

void Complete(Release& release) {
  release.edition = EditionOf(release);
  for (const ShippedExtra& extra : kShippedExtras) {
    // The extras are for the shipped table alone; a user's release keeps an empty program and gets
    // its title below.
    if (release.fromUser || extra.key != release.key) continue;
    release.title = extra.title;
    release.program = extra.program;
  }
  if (!release.title.empty()) return;
  const GameEdition* game = GameById(release.edition);
  // A label of up to 40 characters serves as the title. From 41 on the edition's own title takes
  // its place, or the label itself when the game is not found, and the next line cuts whatever is
  // still too long to 40.
  release.title = release.label.size() <= kLongestTitle || game == nullptr ? release.label : std::string(game->title);
  if (release.title.size() > kLongestTitle) release.title.resize(kLongestTitle);
}

// Collects one table line by line. Call line() for each line in order, then done() once, since
// that moves the table out.
class TableReader {
 public:
  TableReader(bool fromUser, const ReleaseTable* known) : fromUser_(fromUser), known_(known) {}

  void line(std::string_view text, int number) {
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    // The heading is known by its first column, so no release can have the key "release".
    if (text.empty() || text.front() == '#' || text.rfind("release\t", 0) == 0) return;
    const std::vector<std::string_view> fields = Fields(text);
    if (fields.size() != 7) return problem(number, std::to_string(fields.size()) + " columns, not 7");
    const std::string key(fields[0]);
    if (key.empty()) return problem(number, "no release name");
    // `known_` is null when there is no other table to check against.
    if (known_ != nullptr && known_->find(key) != nullptr)
      return problem(number, "the release " + key + " is in the shipped table already");
    ReleaseFile file;
    // The file is checked before releaseOf runs, so a faulty line can't start a release or fix its
    // label for the lines that follow.
    if (std::string fault = ReadFile(fields, file); !fault.empty()) return problem(number, fault);
    Release& release = releaseOf(key, fields[1]);
    if (release.label != fields[1]) return problem(number, "the label differs from the release's first line");
    // Compares editions, not extensions: SD1 and SD2 both give SOD and may stand in one release,
    // while two extensions of different editions may not.
    if (!release.files.empty() &&
        EditionOfExtension(Extension(release.files.front().name)) != EditionOfExtension(Extension(file.name)))
      return problem(number, file.name + " is of another game than the release's first file");
    // The pair holds the key, so the same file name may stand in many releases but once in each.
    if (!names_.insert({key, file.name}).second)
      return problem(number, file.name + " is in the release " + key + " twice");
    release.files.push_back(std::move(file));
  }

  ReleaseTable done() {
    // Must come before Complete, which reads the first file of each release.
    std::erase_if(table_.releases, [](const Release& release) { return release.files.empty(); });
    for (Release& release : table_.releases) Complete(release);
    return std::move(table_);
  }

 private:
  void problem(int number, const std::string& what) {
    table_.problems.push_back("line " + std::to_string(number) + ": " + what);
  }

  // Found by key through an index, so that a table of many lines reads in
  // n log n.
  Release& releaseOf(const std::string& key, std::string_view label) {
    // The index holds positions, not pointers, because the vector moves its releases as it grows.
    // For the same reason the reference returned is good only until the next new release is added.
    const auto [at, fresh] = index_.emplace(key, table_.releases.size());
    if (fresh) table_.releases.push_back({key, std::string(label), "", "", "", {}, fromUser_});
    return table_.releases[at->second];
  }

  bool fromUser_;
  const ReleaseTable* known_;
  ReleaseTable table_;
  std::map<std::string, std::size_t> index_;
  std::set<std::pair<std::string, std::string>> names_;
};

}  // namespace

// The pointer leads into `releases` and stays valid only while that vector is neither changed nor
// destroyed.
const Release* ReleaseTable::find(std::string_view key) const {
  for (const Release& release : releases)
    if (release.key == key) return &release;
  return nullptr;
}

ReleaseTable ParseReleaseTable(std::string_view text, bool fromUser, const ReleaseTable* known) {
  TableReader reader(fromUser, known);
  int number = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    // Blank and comment lines are counted too, so the number in a problem is the one an editor
    // shows.
    reader.line(text.substr(at, end - at), ++number);
    // With no newline at the end of the text, `end` is the text's size and `at` goes one past it,
    // which ends the loop; a final newline adds no empty line.
    at = end + 1;
  }
  return reader.done();
}

const ReleaseTable& ShippedReleases() {
  // A local static is built on the first call, even when several threads arrive together, so the
  // reference and pointers into the table hold until the program ends.
  static const ReleaseTable table = ParseReleaseTable(ShippedReleaseText(), false);
  return table;
}

std::string EditionOfExtension(std::string_view extension) {
  const std::string upper = text::UpperCased(extension);
  // The mission extensions are answered before the games are asked, so that all three lead to SOD.
  if (upper == "SD1" || upper == "SD2" || upper == "SD3") return "SOD";
  const std::vector<const GameEdition*> games = GamesWithDataId(upper);
  return games.empty() ? "" : std::string(games.front()->id);
}

const Release* MissionWithChecksums(const ReleaseTable& table, const std::map<std::string, std::string>& md5InPlace) {
  for (const Release& release : table.releases) {
    // all_of is true for an empty list, so a release without files would match anything; tables
    // from ParseReleaseTable hold none.
    const bool matches = std::all_of(release.files.begin(), release.files.end(), [&](const ReleaseFile& file) {
      const auto given = md5InPlace.find(InPlaceName(file));
      // One ordinary file, one file without a known MD5 or one missing from the map rules the
      // release out. VSWAP.SD2, for example, is looked up as "VSWAP.SOD". The first release that
      // passes is the answer.
      return IsMissionFile(file.name) && !file.md5.empty() && given != md5InPlace.end() &&
             text::LowerCased(given->second) == file.md5;
    });
    if (matches) return &release;
  }
  return nullptr;
}

bool IsMissionFile(std::string_view name) {
  const std::string extension = text::UpperCased(Extension(name));
  return extension == "SD1" || extension == "SD2" || extension == "SD3";
}

std::string InPlaceName(const ReleaseFile& file) {
  if (!IsMissionFile(file.name)) return file.name;
  // The name has a dot here, as IsMissionFile found an extension behind it.
  return file.name.substr(0, file.name.rfind('.')) + ".SOD";
}

}  // namespace td::install
