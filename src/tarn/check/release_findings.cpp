/*
 * Compares game files with what is known of their releases. One check passes on problems in the
 * user's release table, one holds a game folder against its release record or, failing that,
 * against the known releases, and one compares the VGAHEAD sizes of graphics patches with the
 * game's own. Each returns its findings as text, and an empty vector means there is nothing to
 * say.
 */
#include "tarn/check/release_findings.h"

#include "install/file_names.h"
#include "install/game_ids.h"
#include "install/patch_ids.h"
#include "install/release_record.h"
#include "platform/text/text.h"
#include "tarn/common/graphics_match.h"
#include "tarn/common/program_files.h"
#include "tarn/common/release_identification.h"
#include "tarn/common/release_tables.h"

namespace td::check {
std::vector<std::string> UserReleaseTableFindings() {
  const releases::KnownReleases& known = releases::Known();
  std::vector<std::string> say;
  // A problem that starts with "line " costs that one line; any other costs the whole user table,
  // and the ending of the finding says which.
  for (const std::string& problem : known.userProblems)
    say.push_back(known.userTable + " " + problem +
                  (problem.rfind("line ", 0) == 0 ? "; the line is left out of the releases TarnDeck knows"
                                                  : "; TarnDeck knows only its own releases"));
  return say;
}

std::vector<std::string> GameReleaseFindings(const std::string& programFolder, const std::string& gameId,
                                             const std::string& gameFolder) {
  if (!install::IsGameId(gameId)) return {};
  releases::FolderContents folder(gameFolder);
  std::string bytes;
  const std::string recordName = install::ReleaseRecordFile(gameId);
  std::optional<install::ReleaseRecord> record;
  if (tarn_files::ReadFolderFile(programFolder, recordName, bytes)) record = install::ParseReleaseRecord(bytes);
  std::vector<std::string> say;
  if (record) {
    for (const std::string& change : releases::ChangesSince(*record, folder))
      say.push_back(change + " (" + recordName + ": " + record->label +
                    "): the game's files no longer match its release; copy the file again from the game's own copy");
    // Changes since the record are the whole answer, and so is an unchanged folder whose record
    // names a known release. An unchanged folder recorded as unknown goes on to be identified, as
    // does one without a record, since the table may know it by now.
    if (!say.empty() || record->key != install::kUnknownReleaseKey) return say;
  }
  // An unknown release is worth a word only near a known one: a folder
  // sharing no file with any release is simply not one of them.
  const releases::Identity identity = releases::Identify(folder, releases::Known().table, gameId);
  if (!identity.release && identity.nearest && identity.nearestMatching > 0)
    say.push_back(releases::IdentityText(identity));
  return say;
}

std::vector<std::string> GraphicsPatchFindings(const std::string& gameId, const std::string& gameFolder,
                                               const PatchList& graphics) {
  const std::string dataId = install::DataIdOf(gameId);
  const releases::FolderContents folder(gameFolder);
  const releases::FolderContents::Entry* own = folder.find("VGAHEAD." + dataId);
  std::vector<std::string> say;
  // Without the game's own VGAHEAD there is no size to compare with.
  if (own == nullptr) return say;
  for (const PatchEntry& entry : graphics.entries) {
    const std::string id = text::UpperCased(text::RightTrimmed(entry.id));
    // A blank ID, the original files' ID and the game's own extension bring no patch; the last
    // would compare the game's VGAHEAD with itself.
    if (id.empty() || id == install::kOriginalPatchId || id == dataId) continue;
    const releases::FolderContents::Entry* patch = folder.find("VGAHEAD." + id);
    if (patch == nullptr) continue;
    const std::string warning = releases::VgaheadMismatch(patch->size, own->size, gameId, releases::Known().table);
    if (!warning.empty())
      say.push_back(graphics.file + " line " + std::to_string(entry.line) + ", " + id + " \"" + entry.title +
                    "\": " + warning);
  }
  return say;
}

}  // namespace td::check
