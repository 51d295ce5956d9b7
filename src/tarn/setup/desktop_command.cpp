/*
 * Writes or removes one game's desktop entry, and sweeps out the entries that name a given patch.
 * RunDesktop turns the options into a DesktopEntry, has Plan check it and fill in the title, asks
 * EntryPath which file to use, then writes or removes that file. Refusals travel as a
 * tarn::Outcome and are printed in one place at the end. An entry belongs to the program folder
 * recorded inside it, so installations that share a desktop leave each other's files alone.
 */
#include "tarn/setup/desktop_command.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "install/active_record.h"
#include "install/data_home.h"
#include "install/file_names.h"
#include "install/game_ids.h"
#include "install/menu_file_text.h"
#include "install/patch_ids.h"
#include "platform/text/shown_text.h"
#include "platform/text/text.h"
#include "tarn/common/game_id_words.h"
#include "tarn/common/outcome.h"
#include "tarn/common/program_files.h"
#include "tarn/setup/desktop_entry.h"

namespace td::setup {
namespace {

namespace fs = std::filesystem;

// RemoveEntriesNaming knows entries by this prefix and extension, so they must stay in step with
// the names DesktopEntryFileName gives.
constexpr std::string_view kEntryPrefix = "tarndeck-";
constexpr std::string_view kEntryExtension = ".desktop";

// Takes the title from the first menu line whose ID equals entry.gameId exactly, which is why the
// caller upper-cases the ID beforehand.
tarn::Outcome FindGame(const DesktopOptions& options, DesktopEntry& entry) {
  std::string config;
  const tarn_files::FileRead read = tarn_files::ReadBoundedFile(options.programFolder, install::kMainMenuFile, config);
  if (read != tarn_files::FileRead::kRead)
    return tarn::Outcome::Failed(tarn_files::PastBound(read)
                                     ? tarn_files::ReadProblem(install::kMainMenuFile, read)
                                     : "there is no " + install::kMainMenuFile + " in " + options.programFolder);
  for (const tarn_files::GameLine& line : tarn_files::GameLines(config)) {
    if (line.id != entry.gameId) continue;
    entry.title = text::RightTrimmed(line.title);
    return {};
  }
  return tarn::Outcome::Failed(NoGameLineComplaint(options.programFolder, entry.gameId));
}

// A patch given must be a whole ID of its list: no wildcard, no part of one.
tarn::Outcome FindPatch(const DesktopOptions& options, const std::string& listFile, const std::string& id) {
  // No patch chosen is fine, and the list file need not exist then.
  if (id.empty()) return {};
  if (!install::IsFileNameSafeId(id) || id.size() > install::kPatchIdWidth)
    return tarn::Outcome::Failed(id + " is no patch ID");
  std::string bytes;
  const tarn_files::FileRead read = tarn_files::ReadBoundedFile(options.programFolder, listFile, bytes);
  // Whole trimmed IDs are compared, so AB does not match a line for ABC. A list that cannot be
  // read ends in the same refusal as one without the ID.
  if (read == tarn_files::FileRead::kRead)
    for (const std::string& line : install::SplitMenuFile(bytes).lines)
      if (text::RightTrimmed(install::PatchIdOfLine(line)) == id) return {};
  return tarn::Outcome::Failed(listFile + " does not list " + id);
}

// Checks everything before anything is written, and fills entry.title on the way. The refusal
// quotes the game ID as typed, not the upper-cased one.
tarn::Outcome Plan(const DesktopOptions& options, DesktopEntry& entry) {
  if (!install::IsGameId(entry.gameId)) return tarn::Outcome::Failed(NoGameIdComplaint(options.gameId));
  if (options.applicationsFolder.empty())
    return tarn::Outcome::Failed("neither XDG_DATA_HOME nor HOME names a folder for desktop entries");
  // A removal needs only well-formed IDs, as they go into the file name. The menu and the patch
  // lists are not consulted, so an entry can still be removed after its game or patch has left
  // them.
  if (options.remove) {
    for (const std::string& id : {entry.graphics, entry.levels})
      if (!id.empty() && !install::IsFileNameSafeId(id)) return tarn::Outcome::Failed(id + " is no patch ID");
    return {};
  }
  // The first refusal alone: one line that says what to mend.
  if (tarn::Outcome found = FindGame(options, entry); !found.ok()) return found;
  if (tarn::Outcome found = FindPatch(options, install::GraphicsListFile(entry.gameId), entry.graphics); !found.ok())
    return found;
  if (tarn::Outcome found = FindPatch(options, install::LevelsListFile(entry.gameId), entry.levels); !found.ok())
    return found;
  // Both paths go into the entry's text, so one that UnfitText objects to is refused here, before
  // a file is made.
  for (const auto& [what, value] :
       {std::pair{"the program folder ", options.programFolder}, std::pair{"tarn's own path ", options.tarn}})
    if (const std::string unfit = UnfitText(value); !unfit.empty())
      return tarn::Outcome::Failed(what + value + " " + unfit + ", which a desktop entry cannot hold");
  return {};
}

// Written whole under a hidden name, then renamed: a desktop never reads
// half an entry.
tarn::Outcome WriteEntry(const std::string& folder, const std::string& name, const std::string& text) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return tarn::Outcome::Failed("cannot make " + folder + ": " + error.message());
  const std::string path = folder + "/" + name;
  // The temporary file lies in the same folder, so the rename stays within one file system.
  const std::string temporary = folder + "/." + name + ".~td";
  std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
  file << text;
  file.close();
  // Tested after close, because a full disk may show only when the last buffer is flushed. This
  // catches a failed open as well.
  if (!file) {
    fs::remove(temporary, error);
    return tarn::Outcome::Failed("cannot write " + path);
  }
  fs::rename(temporary, path, error);
  if (!error) return {};
  fs::remove(temporary, error);
  return tarn::Outcome::Failed("cannot write " + path);
}

// A file that cannot be opened reads as empty text, not as an error.
std::string ReadEntry(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

// An unset variable may come in as null and counts as empty. An empty answer means no folder is
// known: Plan refuses it and RemoveEntriesNaming does nothing.
std::string ApplicationsFolder(const char* dataHome, const char* home) {
  const std::string data = install::UserDataHome(dataHome == nullptr ? "" : dataHome, home == nullptr ? "" : home);
  return data.empty() ? "" : data + "/applications";
}

// The entry's file: the plain name, unless another program folder's entry
// for the same game and patches has it (two installations sharing a
// desktop): then the first numbered name that is free or this folder's.
// For a removal, only this folder's own entry; "" when it has none.
std::string EntryPath(const DesktopOptions& options, const DesktopEntry& entry) {
  constexpr int kMostInstallations = 99;
  for (int number = 1; number <= kMostInstallations; ++number) {
    const std::string path = options.applicationsFolder + "/" + DesktopEntryFileName(entry, number);
    std::error_code error;
    // symlink_status does not follow links, so a dangling link counts as a taken name. A removal
    // goes on past a free name, since this folder's entry may be number 2 after another
    // installation's number 1 has gone.
    if (!fs::exists(fs::symlink_status(path, error))) {
      if (!options.remove) return path;
      continue;
    }
    if (EntryProgramFolder(ReadEntry(path)) == entry.programFolder) return path;
  }
  return "";
}

int RunDesktop(const DesktopOptions& options, std::ostream& out, std::ostream& err) {
  // The title stays empty until FindGame fills it; a removal leaves it so.
  DesktopEntry entry{text::UpperCased(options.gameId),
                     "",
                     text::UpperCased(options.graphics),
                     text::UpperCased(options.levels),
                     options.programFolder,
                     options.tarn};
  tarn::Outcome done = Plan(options, entry);
  const std::string plainPath = options.applicationsFolder + "/" + DesktopEntryFileName(entry);
  const std::string path = done.ok() ? EntryPath(options, entry) : plainPath;
  if (done.ok() && options.remove) {
    std::error_code error;
    // If the plain name does exist, it is another folder's entry, and the message adds whose entry
    // was looked for.
    if (path.empty())
      done = tarn::Outcome::Failed(
          "there is no desktop entry " + plainPath +
          (fs::exists(fs::symlink_status(plainPath, error)) ? " of " + options.programFolder : ""));
    else if (!fs::remove(path, error))
      done = tarn::Outcome::Failed(error ? "cannot remove " + path + ": " + error.message()
                                         : "there is no desktop entry " + path);
  } else if (done.ok() && path.empty()) {
    done = tarn::Outcome::Failed(
        "every desktop entry name for this game and these patches is taken by another "
        "program folder's in " +
        options.applicationsFolder);
  } else if (done.ok()) {
    // Cuts the folder and its slash off again: with /a/applications (15 characters), substr(16)
    // leaves the bare file name.
    done = WriteEntry(options.applicationsFolder, path.substr(options.applicationsFolder.size() + 1),
                      DesktopEntryText(entry));
  }
  if (!done.ok()) {
    for (const std::string& reason : done.reasons()) err << "tarn desktop: " << ShownName(reason) << "\n";
    return 1;
  }
  out << (options.remove ? "removed " : "wrote ") << ShownName(path) << "\n";
  return 0;
}

// Goes by what each entry says inside, not by its file name, so numbered entries are found too. A
// file that cannot be removed is reported and the rest are still tried.
void RemoveEntriesNaming(const std::string& applicationsFolder, const std::string& programFolder,
                         const std::string& gameId, const std::string& patchId, bool dryRun, std::ostream& out,
                         std::ostream& err) {
  std::error_code error;
  if (applicationsFolder.empty() || !fs::is_directory(applicationsFolder, error)) return;
  for (const fs::directory_entry& file : fs::directory_iterator(applicationsFolder, error)) {
    const std::string name = file.path().filename().string();
    if (!name.starts_with(kEntryPrefix) || !name.ends_with(kEntryExtension) || !file.is_regular_file(error)) continue;
    if (!EntryNamesPatch(ReadEntry(file.path()), programFolder, gameId, patchId)) continue;
    // A dry run stops at the first test and deletes nothing, yet lists the entries chosen by the
    // same checks.
    if (!dryRun && !fs::remove(file.path(), error)) {
      err << "tarn remove: cannot remove the desktop entry " << ShownName(file.path().string()) << "\n";
      continue;
    }
    out << (dryRun ? "would remove desktop entry " : "removed desktop entry ") << ShownName(file.path().string())
        << "\n";
  }
}

}  // namespace td::setup
