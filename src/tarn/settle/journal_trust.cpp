/*
 * Judges whether a journal read back may be acted on, and changes nothing on disk. Untrusted first
 * ties the change to a game folder through GameFolderKnown, which takes the path from TARNDECK.CFG
 * as it will be once the change is done. It then passes the moved files to FilesUntrusted and the
 * lists one by one to ListUntrusted. Those answer with a reason as text, or with nothing, and the
 * first reason ends the check. GameFolderKnown also serves on its own, when the temporary files of
 * a refused journal are to be kept.
 */
#include "tarn/settle/journal_trust.h"

#include "install/engine_record.h"
#include "install/file_names.h"
#include "install/game_ids.h"
#include "install/menu_file_text.h"
#include "install/patch_ids.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/file_replacement.h"
#include "platform/text/text.h"
#include "tarn/common/program_files.h"

namespace td::journal_trust {
namespace {

// These names are later joined to a folder, so one with a slash, or "..", could lead out of it,
// and a zero byte would end the name early in a system call.
bool PlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

// TARNDECK.CFG as it is once the change is done: a setup change may write it.
std::optional<std::string> ConfigAfter(const PatchChange& change, const std::string& programFolder) {
  // A setup cut off before TARNDECK.CFG was replaced has its game's line in the journal alone, so
  // the new bytes recorded there go before the file on disk.
  if (change.setup)
    for (const JournalList& list : change.lists)
      if (!list.inGameFolder && text::EqualIgnoringCase(list.name, install::kMainMenuFile)) return list.newBytes;
  std::string config;
  if (!tarn_files::ReadFolderFile(programFolder, install::kMainMenuFile, config)) return std::nullopt;
  return config;
}

bool IsGameList(const PatchChange& change, const std::string& name) {
  return !change.gameId.empty() && (text::EqualIgnoringCase(name, install::GraphicsListFile(change.gameId)) ||
                                    text::EqualIgnoringCase(name, install::LevelsListFile(change.gameId)));
}

// The files a setup change may write in the program folder.
bool IsSetupFile(const std::string& name) {
  for (const std::string& known :
       {install::kMainMenuFile, install::kColourFile, install::kAddonFile, install::kMainFlag})
    if (text::EqualIgnoringCase(name, known)) return true;
  return false;
}

// Every name carries the patch's ID, which is none of the game's own
// extensions: a journal can never take a game's data or its ORG backups.
std::optional<std::string> FilesUntrusted(const PatchChange& change) {
  if (change.added.empty() && change.removed.empty()) return std::nullopt;
  if (change.setup) return "a setup change moves no files";
  if (install::IsRefusedPatchId(change.patchId) ||
      text::EqualIgnoringCase(change.patchId, install::DataIdOf(change.gameId)))
    return "its patch ID " + change.patchId + " is none a patch can have";
  for (const auto* files : {&change.added, &change.removed}) {
    for (const JournalFile& file : *files) {
      pid_t writer = 0;
      // The dot is asked for as well, so that a bare name equal to the patch ID does not count as
      // carrying it.
      const bool patchs = text::EqualIgnoringCase(dos_names::SplitAtLastDot(file.name).extension, change.patchId) &&
                          file.name.find('.') != std::string::npos;
      if (!PlainName(file.name) || !patchs || !file_replacement::IsTemporaryOf(file.temporary, file.name, writer))
        return "it names the file " + file.name + " with " + file.temporary;
    }
  }
  return std::nullopt;
}

std::optional<std::string> ListUntrusted(const PatchChange& change, const JournalList& list) {
  const bool created = !list.oldBytes.has_value();
  if (list.inGameFolder) {
    // add-game keeps an ACTIVE that is there, so the one file accepted in the game folder is an
    // ACTIVE newly created by a setup change; recorded old contents refuse the journal.
    if (!change.setup || !text::EqualIgnoringCase(list.name, install::ActiveFile(change.gameId)) || !created)
      return "it names " + list.name + " of the game folder";
    return std::nullopt;
  }
  // add-game writes the game's release record anew, whether one was left
  // from an earlier add or not.
  const bool releaseRecord = change.setup && !change.gameId.empty() &&
                             text::EqualIgnoringCase(list.name, install::ReleaseRecordFile(change.gameId));
  // add-game writes the game's engines file, new or with one more engine.
  const bool enginesFile = change.setup && !change.gameId.empty() &&
                           text::EqualIgnoringCase(list.name, install::EnginesFileName(change.gameId));
  if (enginesFile)
    for (const auto* bytes : {&list.oldBytes, &list.newBytes})
      if (*bytes && !install::ReadEngines(**bytes).unreadLines.empty())
        return "its contents of " + list.name + " are no engines";
  // Of the fixed setup files only TARNDECK.CFG may have old contents; the others must be new. The
  // release record and the engines file may be either.
  const bool setupFile = releaseRecord || enginesFile ||
                         (change.setup && IsSetupFile(list.name) &&
                          (created || text::EqualIgnoringCase(list.name, install::kMainMenuFile)));
  if (!IsGameList(change, list.name) && !setupFile) return "it names " + list.name + ", which is no list it may write";
  // What is refused here is a graphics or levels list: a setup change may create one, while
  // rewriting one is left to changes of patches.
  if (change.setup && !created && !setupFile) return "it rewrites " + list.name;
  // A menu file, whichever way it is turned.
  const bool menuFile = IsGameList(change, list.name) || text::EqualIgnoringCase(list.name, install::kMainMenuFile);
  for (const auto* bytes : {&list.oldBytes, &list.newBytes})
    if (menuFile && *bytes && install::SplitMenuFile(**bytes).problem != install::MenuFileProblem::kNone)
      return "its contents of " + list.name + " are no list";
  return std::nullopt;
}

}  // namespace

bool GameFolderKnown(const PatchChange& change, const std::string& programFolder, const DosDisk& disk) {
  if (change.gameId.empty()) return false;
  const std::optional<std::string> config = ConfigAfter(change, programFolder);
  if (!config) return false;
  std::string folder;
  // The path goes through the disk, and the result must equal the recorded folder character for
  // character. Where several lines have the ID, the last one with a path counts.
  for (const tarn_files::GameLine& line : tarn_files::GameLines(*config))
    if (line.id == change.gameId && !line.path.empty()) folder = disk.toHostPath(line.path);
  return !folder.empty() && folder == change.gameFolder;
}

std::optional<std::string> Untrusted(const PatchChange& change, const std::string& programFolder, const DosDisk& disk) {
  // init has no game and so no folder to look up. All three conditions are needed, or a change
  // that merely leaves out its ID would skip the folder check.
  const bool initial = change.setup && change.gameId.empty() && change.gameFolder.empty();
  if (!initial && !GameFolderKnown(change, programFolder, disk))
    return "it names the folder " + change.gameFolder + ", which is no game folder of " + install::kMainMenuFile;
  if (std::optional<std::string> why = FilesUntrusted(change)) return why;
  for (const JournalList& list : change.lists)
    if (std::optional<std::string> why = ListUntrusted(change, list)) return why;
  return std::nullopt;
}

}  // namespace td::journal_trust
