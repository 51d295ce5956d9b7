/*
 * Recognises editions by looking up file names, without opening a data file. FolderNames lists the
 * folder once, and Detected tests an edition against that list: any data file makes it a find,
 * then Missing and ProgramIn fill in the rest. DetectEditions tries one edition for each data
 * extension, while DetectEdition tests exactly the one it is given.
 */
#include "tarn/setup/game_detection.h"

#include <set>

#include "install/swap_families.h"
#include "platform/dos/host_folder.h"
#include "platform/text/text.h"

namespace td::setup {
namespace {

// The ordinary files of a folder by their upper-case names, with their
// spelling on disk.
class FolderNames {
 public:
  // Folders and other entries that are not ordinary files are left out, so a folder named
  // VSWAP.WL6 does not pass for data.
  explicit FolderNames(const std::string& hostFolder) {
    for (const std::string& name : host_folder::List(hostFolder))
      if (host_folder::IsOrdinaryFile(host_folder::Join(hostFolder, name))) names_.insert(text::UpperCased(name));
  }
  bool has(const std::string& name) const { return names_.count(text::UpperCased(name)) > 0; }

 private:
  std::set<std::string> names_;
};

// One file is enough, so that an incomplete set is reported with what it lacks and not as no game
// at all.
bool HasAnyDataFile(const FolderNames& folder, const install::GameEdition& game) {
  for (const install::SwapFamily* family : install::FamiliesOf(game))
    for (std::string_view member : install::MembersOf(*family))
      if (folder.has(std::string(member) + "." + std::string(game.dataId))) return true;
  return false;
}

std::vector<std::string> Missing(const FolderNames& folder, const install::GameEdition& game) {
  const std::string extension = "." + std::string(game.dataId);
  const auto has = [&](std::string_view part) { return folder.has(std::string(part) + extension); };
  std::vector<std::string> missing;
  for (install::PatchKind kind : {install::PatchKind::kGraphics, install::PatchKind::kLevels}) {
    for (std::string name : install::MissingForWhole(kind, true, has)) {
      // An entry may offer a choice, and each name needs the extension: "GAMEMAPS or MAPTEMP"
      // becomes "GAMEMAPS.WL6 or MAPTEMP", and the next line completes it to "GAMEMAPS.WL6 or
      // MAPTEMP.WL6".
      const std::size_t alternative = name.find(" or ");
      if (alternative != std::string::npos) name.insert(alternative, extension);
      missing.push_back(name + extension);
    }
  }
  return missing;
}

// The first program in the table's order wins. It asks the disk again because FolderNames keeps
// upper-case names, and the answer must have the spelling on disk.
std::string ProgramIn(const std::string& hostFolder, const install::GameEdition& game) {
  if (!game.programsKnown) return "";
  for (std::string_view program : game.programs) {
    const std::string onDisk = host_folder::FindEntry(hostFolder, std::string(program));
    if (host_folder::IsOrdinaryFile(host_folder::Join(hostFolder, onDisk))) return onDisk;
  }
  return "";
}

// A null game in the answer means no data file was found. The answer points at the edition passed
// in, which must outlive it.
DetectedEdition Detected(const std::string& hostFolder, const FolderNames& folder, const install::GameEdition& game) {
  DetectedEdition edition;
  if (!HasAnyDataFile(folder, game)) return edition;
  edition.game = &game;
  edition.missing = Missing(folder, game);
  edition.program = ProgramIn(hostFolder, game);
  return edition;
}

}  // namespace

std::vector<DetectedEdition> DetectEditions(const std::string& hostFolder) {
  const FolderNames folder(hostFolder);
  std::vector<DetectedEdition> editions;
  std::set<std::string_view> dataIds;
  for (const install::GameEdition& game : install::kGames) {
    // The first edition of a data extension speaks for it: WL1 for WL0.
    if (!dataIds.insert(game.dataId).second) continue;
    DetectedEdition edition = Detected(hostFolder, folder, game);
    if (edition.game != nullptr) editions.push_back(std::move(edition));
  }
  return editions;
}

// Skips the rule of one edition for each extension, so WL0 can be found here although its files
// read as WL1's.
DetectedEdition DetectEdition(const std::string& hostFolder, const install::GameEdition& game) {
  return Detected(hostFolder, FolderNames(hostFolder), game);
}

// Names the same files, in the same order, that HasAnyDataFile tries, so a refusal shows just what
// was looked for.
std::string DataFileNames(const install::GameEdition& game) {
  std::string names;
  for (const install::SwapFamily* family : install::FamiliesOf(game))
    for (std::string_view member : install::MembersOf(*family))
      names += (names.empty() ? "" : ", ") + std::string(member) + "." + std::string(game.dataId);
  return names;
}

}  // namespace td::setup
