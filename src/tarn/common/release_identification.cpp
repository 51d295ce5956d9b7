/*
 * Tells which known release a folder holds by comparing its files, first by size and then by
 * checksum, with the candidates of an edition. FolderContents lists the folder once and keeps each
 * sum it takes; Identify registers the checksum kinds worth taking before it compares, so that one
 * read of a file serves all candidates. OwnFileNames, RecordOf and ChangesSince work from the same
 * kind of listing, to record a game's files and later find what changed. Candidates point into the
 * release table, so the table must outlive them and an Identity that holds them.
 */
#include "tarn/common/release_identification.h"

#include <filesystem>
#include <set>

#include "install/game_ids.h"
#include "install/swap_families.h"
#include "platform/digest/file_digest.h"
#include "platform/dos/host_folder.h"
#include "platform/text/text.h"

namespace td::releases {
namespace {

// checksum() returns a reference, so its empty answer has to be an object that outlives the call.
const std::string kNoChecksum;

// The match is exact and in lower case: "md5" is a kind, "MD5" is none.
std::optional<digest::Kind> KindNamed(const std::string& kind) {
  if (kind == "md5") return digest::Kind::kMd5;
  if (kind == "sha1") return digest::Kind::kSha1;
  if (kind == "sha256") return digest::Kind::kSha256;
  return std::nullopt;
}

// The checksum a release file is told by: MD5 where the table knows it
// (the quickest to take, and enough to tell releases apart), else the
// others; nothing where only the size is known.
std::pair<std::string, const std::string*> ChecksumOf(const install::ReleaseFile& file) {
  // The pointer leads into `file` itself, so it is good only as long as the release table is.
  if (!file.md5.empty()) return {"md5", &file.md5};
  if (!file.sha1.empty()) return {"sha1", &file.sha1};
  if (!file.sha256.empty()) return {"sha256", &file.sha256};
  // The empty kind is one KindNamed refuses, so want() ignores it, and Difference takes the null
  // pointer to mean that the size alone decides.
  return {"", nullptr};
}

bool IsMission(const install::Release& release) {
  // A single file that is not a mission file is enough to make the release something else.
  for (const install::ReleaseFile& file : release.files)
    if (!install::IsMissionFile(file.name)) return false;
  return true;
}

// Spear's files the missions share: a release of Spear without a VSWAP.
bool NeedsMission(const install::Release& release) {
  if (release.edition != "SOD" || IsMission(release)) return false;
  // Searching backwards from position 0 tests the start of the name only: VSWAP.SOD ends the
  // search, a name with VSWAP. further in does not.
  for (const install::ReleaseFile& file : release.files)
    if (file.name.rfind("VSWAP.", 0) == 0) return false;
  return true;
}

// How the folder's file differs from the release's, or "" when it matches.
std::string Difference(FolderContents& folder, const install::ReleaseFile& file) {
  const std::string name = install::InPlaceName(file);
  const FolderContents::Entry* entry = folder.find(name);
  if (entry == nullptr) return name + " is missing";
  // The size is compared before the checksum, so a file of the wrong size is never hashed here.
  if (entry->size != file.size)
    return entry->onDisk + " is " + std::to_string(entry->size) + " bytes, not " + std::to_string(file.size);
  const auto [kind, expected] = ChecksumOf(file);
  // A file that cannot be read has the sum "", which never equals an expected one, since
  // ChecksumOf passes over empty sums; it is then reported as differing.
  if (expected == nullptr || folder.checksum(name, kind) == *expected) return "";
  return entry->onDisk + " differs (its " + kind + ")";
}

}  // namespace

FolderContents::FolderContents(const std::string& hostFolder) : folder_(hostFolder) {
  for (const std::string& name : host_folder::List(hostFolder)) {
    const std::string path = host_folder::Join(hostFolder, name);
    if (!host_folder::IsOrdinaryFile(path)) continue;
    std::error_code error;
    // With the error code a file that vanishes after the listing is left out, where the other form
    // of file_size would throw.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // The first spelling in byte order stands for the name, as FindEntry's.
    if (!error) entries_.emplace(text::UpperCased(name), Entry{name, size});
  }
}

const FolderContents::Entry* FolderContents::find(const std::string& upperName) const {
  const auto found = entries_.find(upperName);
  return found == entries_.end() ? nullptr : &found->second;
}

void FolderContents::want(const std::string& upperName, const std::string& kind) {
  // Unknown kinds are dropped here, and checksum() relies on that when it dereferences KindNamed
  // for each wanted kind.
  if (KindNamed(kind)) wanted_[upperName].insert(kind);
}

const std::string& FolderContents::checksum(const std::string& upperName, const std::string& kind) {
  const Entry* entry = find(upperName);
  if (entry == nullptr || !KindNamed(kind)) return kNoChecksum;
  const auto key = std::pair{upperName, kind};
  // A failed read is remembered too, as "", so an unreadable file is not tried again for the same
  // kind.
  if (const auto known = sums_.find(key); known != sums_.end()) return known->second;
  std::set<std::string>& kinds = wanted_[upperName];
  kinds.insert(kind);
  std::vector<digest::Kind> asked;
  for (const std::string& wanted : kinds) asked.push_back(*KindNamed(wanted));
  const std::optional<std::vector<std::string>> sums = digest::OfFile(host_folder::Join(folder_, entry->onDisk), asked);
  std::size_t at = 0;
  // The sums come back in the order asked, and the set still iterates in that order: with md5 and
  // sha256 wanted, the first sum is the md5 and the second the sha256. The set must not change
  // between the two loops.
  for (const std::string& wanted : kinds) sums_[{upperName, wanted}] = sums ? (*sums)[at++] : "";
  // These kinds are now in sums_; left here, they would be taken again when another kind is asked
  // for later.
  kinds.clear();
  // A std::map keeps its elements in place, so the reference stays good while further sums are
  // added.
  return sums_[key];
}

std::string Candidate::key() const {
  std::string key;
  for (const install::Release* part : parts) key += (key.empty() ? "" : "+") + part->key;
  return key;
}

// `parts` must not be empty. CandidatesOf puts the mission last, which is why the last part names
// the whole.
std::string Candidate::label() const { return parts.back()->label; }
std::string Candidate::title() const { return parts.back()->title; }

std::string Candidate::program() const {
  // Goes from the last part to the first, so a mission's program comes before that of the shared
  // files, which serves only when the mission names none.
  for (auto part = parts.rbegin(); part != parts.rend(); ++part)
    if (!(*part)->program.empty()) return (*part)->program;
  return "";
}

std::vector<const install::ReleaseFile*> Candidate::files() const {
  std::vector<const install::ReleaseFile*> files;
  for (const install::Release* part : parts)
    for (const install::ReleaseFile& file : part->files) files.push_back(&file);
  return files;
}

std::vector<Candidate> CandidatesOf(const install::ReleaseTable& table, const std::string& edition) {
  const std::string dataId = install::DataIdOf(edition);
  // Editions are compared by data ID, so releases of another edition with the same data ID are
  // candidates too.
  const auto ofEdition = [&](const install::Release& release) { return install::DataIdOf(release.edition) == dataId; };
  std::vector<Candidate> candidates;
  for (const install::Release& release : table.releases)
    if (ofEdition(release) && !IsMission(release) && !NeedsMission(release)) candidates.push_back({{&release}});
  for (const install::Release& shared : table.releases) {
    if (!ofEdition(shared) || !NeedsMission(shared)) continue;
    // Every shared release is paired with every mission: two shared releases and three missions
    // make six candidates. Where either side is lacking there are no pairs, so shared files or a
    // mission alone are never a candidate.
    for (const install::Release& mission : table.releases)
      if (ofEdition(mission) && IsMission(mission)) candidates.push_back({{&shared, &mission}});
  }
  return candidates;
}

namespace {

// Every checksum a file of the folder may be compared by, asked for before
// the first is taken: a file whose size is a release's is read once.
void WantChecksums(FolderContents& folder, const std::vector<Candidate>& candidates) {
  for (const Candidate& candidate : candidates) {
    for (const install::ReleaseFile* file : candidate.files()) {
      const std::string name = install::InPlaceName(*file);
      const FolderContents::Entry* entry = folder.find(name);
      // The same size test as in Difference, so the kinds wanted are just those the comparison
      // will ask for.
      if (entry != nullptr && entry->size == file->size) folder.want(name, ChecksumOf(*file).first);
    }
  }
}

}  // namespace

Identity Identify(FolderContents& folder, const install::ReleaseTable& table, const std::string& edition) {
  Identity identity;
  const std::vector<Candidate> candidates = CandidatesOf(table, edition);
  WantChecksums(folder, candidates);
  for (const Candidate& candidate : candidates) {
    std::vector<std::string> differences;
    int matching = 0;
    for (const install::ReleaseFile* file : candidate.files()) {
      std::string difference = Difference(folder, *file);
      if (difference.empty())
        ++matching;
      else
        differences.push_back(std::move(difference));
    }
    // Of two releases whose files are all there the larger is the folder's
    // (a user's release of one file says less than a whole one).
    if (differences.empty()) {
      // Only a strictly larger candidate replaces the one held, so of equals the first in table
      // order stays.
      if (!identity.release || candidate.files().size() > identity.release->files().size())
        identity.release = candidate;
      continue;
    }
    // The first candidate that does not match is taken even with no file matching, so `nearest`
    // alone does not mean a likeness; IdentityText looks at nearestMatching as well.
    if (!identity.nearest || matching > identity.nearestMatching) {
      identity.nearest = candidate;
      identity.nearestMatching = matching;
      identity.differences = std::move(differences);
    }
  }
  // Candidates tried before or after the match may have filled these fields, which are meant only
  // for a folder without a match.
  if (identity.release) {
    identity.nearest.reset();
    identity.nearestMatching = 0;
    identity.differences.clear();
  }
  return identity;
}

std::string IdentityText(const Identity& identity) {
  if (identity.release) return identity.release->label();
  // A folder sharing no file with any release is near none of them.
  if (!identity.nearest || identity.nearestMatching == 0) return install::kUnknownReleaseLabel;
  // A real release has a dozen files; a user's table may hold one of
  // thousands, whose differences would fill the screen.
  constexpr std::size_t kShownDifferences = 12;
  std::string differences;
  const std::size_t count = identity.differences.size();
  for (std::size_t at = 0; at < count && at < kShownDifferences; ++at)
    differences += (at == 0 ? "" : ", ") + identity.differences[at];
  // Of 15 differences the first 12 are written out, followed by " and 3 more".
  if (count > kShownDifferences) differences += " and " + std::to_string(count - kShownDifferences) + " more";
  return install::kUnknownReleaseLabel + " (nearest: " + identity.nearest->label() + "; " + differences + ")";
}

std::vector<std::string> OwnFileNames(const FolderContents& folder, const install::ReleaseTable& table,
                                      const std::string& edition, const std::string& program) {
  const std::string dataId = install::DataIdOf(edition);
  // The families' members by name: the family patterns match saved games too (SAVEGAM0).
  std::set<std::string> named;
  for (const install::SwapFamily& family : install::kSwapFamilies)
    for (std::string_view member : install::MembersOf(family)) named.insert(std::string(member) + "." + dataId);
  for (const Candidate& candidate : CandidatesOf(table, edition))
    for (const install::ReleaseFile* file : candidate.files()) named.insert(install::InPlaceName(*file));
  std::vector<std::string> names;
  for (const auto& [name, entry] : folder.entries()) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) continue;
    const std::string extension = name.substr(dot + 1);
    const bool ownExtension = extension == dataId || (dataId == "SOD" && install::IsMissionFile(name));
    // The extension is swapped for the data ID before the lookup, because `named` holds names as
    // they are in place: VSWAP.SD2 is looked up as VSWAP.SOD, but listed under its own name.
    const std::string inPlace = name.substr(0, dot + 1) + dataId;
    if (ownExtension && named.count(inPlace) > 0) names.push_back(name);
  }
  // The program is added apart from the rest, since its extension need not be the data ID, and
  // only when the folder has it.
  if (!program.empty() && folder.find(text::UpperCased(program)) != nullptr) names.push_back(text::UpperCased(program));
  return names;
}

install::ReleaseRecord RecordOf(const Identity& identity, FolderContents& folder,
                                const std::vector<std::string>& names) {
  install::ReleaseRecord record;
  // Without a match the key and label stay empty, and the files are recorded all the same.
  if (identity.release) record = {identity.release->key(), identity.release->label(), {}};
  for (const std::string& name : names) {
    const FolderContents::Entry* entry = folder.find(name);
    const std::string& sum = folder.checksum(name, "md5");
    // A name that is not in the folder, or whose file cannot be read, is left out of the record
    // without notice. An MD5 that Identify has not taken costs a read here.
    if (entry != nullptr && !sum.empty()) record.files.push_back({entry->onDisk, entry->size, "md5", sum});
  }
  return record;
}

std::vector<std::string> ChangesSince(const install::ReleaseRecord& record, FolderContents& folder) {
  std::vector<std::string> changes;
  // Only recorded files are looked at, so a file added to the folder since is not reported.
  for (const install::RecordedFile& file : record.files) {
    const std::string name = text::UpperCased(file.name);
    const FolderContents::Entry* entry = folder.find(name);
    if (entry == nullptr) {
      changes.push_back(file.name + " is missing");
    } else if (entry->size != file.size) {
      changes.push_back(entry->onDisk + " is " + std::to_string(entry->size) + " bytes, " + std::to_string(file.size) +
                        " when the game was added");
    } else if (KindNamed(file.kind) && folder.checksum(name, file.kind) != text::LowerCased(file.checksum)) {
      changes.push_back(entry->onDisk + " has changed since the game was added (its " + file.kind + " differs)");
    }
  }
  return changes;
}

}  // namespace td::releases
