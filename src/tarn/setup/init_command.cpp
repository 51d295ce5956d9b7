/*
 * Sets up a starter installation in a program folder and reports file by file what was written and
 * what was kept. InitInstallation makes the folder, takes the folder lock, has a cut-off change
 * settled and refuses a folder that already has a main menu file. Only then does it build the
 * contents, with ViewerProgram choosing the viewer that StarterMainMenu puts in its records. The
 * absent files go to WriteTogether in one call, so a single outcome decides between the report and
 * the refusal.
 */
#include "tarn/setup/init_command.h"

#include <filesystem>

#include "install/default_colours.h"
#include "install/file_names.h"
#include "install/flag_record.h"
#include "install/game_ids.h"
#include "install/menu_columns.h"
#include "platform/dos/host_folder.h"
#include "platform/process/folder_lock.h"
#include "platform/text/shown_text.h"
#include "tarn/common/program_files.h"
#include "tarn/setup/setup_writes.h"

namespace td::setup {
namespace {

using install::MenuField;
using install::MenuFileKind;

const std::string kStarterTitle = "My games";
const std::string kDefaultViewer = "less";

std::string MainMenuRecord(const std::string& id, const std::string& title, const std::string& command = "") {
  std::string line = install::BlankMenuLine();
  install::WriteField(line, MenuFileKind::kMainMenu, MenuField::kId, id);
  install::WriteField(line, MenuFileKind::kMainMenu, MenuField::kTitle, title);
  install::WriteField(line, MenuFileKind::kMainMenu, MenuField::kCommand, command);
  return line;
}

bool Exists(const std::string& folder, const std::string& name) {
  return host_folder::Exists(host_folder::Join(folder, host_folder::FindEntry(folder, name)));
}

}  // namespace

// Cuts out the first word, then what follows its last slash. For "  /opt/bin/most -s" the word
// starts at 2 and ends before the blank at 15, and the slash at 8 in it leaves "most". A blank
// text, or a word ending in a slash, gives the default viewer.
std::string ViewerProgram(const std::string& pager) {
  const std::size_t start = pager.find_first_not_of(" \t");
  if (start == std::string::npos) return kDefaultViewer;
  std::string word = pager.substr(start, pager.find_first_of(" \t", start) - start);
  word = word.substr(word.find_last_of('/') == std::string::npos ? 0 : word.find_last_of('/') + 1);
  return word.empty() ? kDefaultViewer : word;
}

std::vector<std::string> StarterMainMenu(const std::string& viewer) {
  return {MainMenuRecord(install::kTitleLineId, kStarterTitle), MainMenuRecord(install::kBrowserLineId, "", viewer),
          MainMenuRecord(install::kEditorItemId, install::kEditorItemTitle),
          MainMenuRecord(install::kEndItemId, install::kEndItemTitle)};
}

int InitInstallation(const InitOptions& options, std::ostream& out, std::ostream& err) {
  const std::string& folder = options.programFolder;
  std::error_code error;
  // The folder is made only when it has no main menu file yet; create_directories makes missing
  // parents too.
  if (!Exists(folder, install::kMainMenuFile)) std::filesystem::create_directories(folder, error);
  if (error || !host_folder::IsFolder(folder)) {
    err << "tarn init: cannot make " << ShownName(folder) << ": " << error.message() << "\n";
    return 1;
  }
  // An init (or any change) cut off here is settled first: a cut-off init
  // is completed, and then the folder holds an installation.
  const FolderLock lock(folder);
  // A taken lock means TarnDeck is running here, so nothing may be settled underneath it. The main
  // menu check below comes before the refusal for the lock, so a running installation is reported
  // as one that exists already.
  if (lock.state() != FolderLock::State::kTaken) SettleFirst(folder, options.drives, err);
  if (Exists(folder, install::kMainMenuFile)) {
    err << "tarn init: " << ShownName(folder) << " holds an installation already (" << install::kMainMenuFile
        << "); nothing was written.\n";
    return 1;
  }
  if (lock.state() == FolderLock::State::kTaken) {
    err << "tarn init: TarnDeck is running in " << ShownName(folder) << "; nothing was written.\n";
    return 1;
  }
  const std::string viewer = ViewerProgram(options.pager);
  const std::vector<FileWrite> all = {
      NewFile(folder, install::kMainMenuFile, MenuFileBytes(StarterMainMenu(viewer))),
      NewFile(folder, install::kColourFile, install::DefaultColourRecord()),
      NewFile(folder, install::kAddonFile, ""),
      NewFile(folder, install::kMainFlag, install::FlagRecordText({1, 1})),
  };
  std::vector<FileWrite> writes;
  std::vector<std::string> kept;
  const bool anyFlag = !tarn_files::FlagFileNames(folder).empty();
  // Any flag file counts as the flag, whatever its name, so that a second one is not written
  // beside it. The kept list then shows the first flag file found, not the name that was passed
  // over.
  for (const FileWrite& write : all) {
    const bool flag = write.name == install::kMainFlag;
    if ((flag && anyFlag) || Exists(folder, write.name))
      kept.push_back(flag && anyFlag ? tarn_files::FlagFileNames(folder).front() : write.name);
    else
      writes.push_back(write);
  }
  if (const tarn::Outcome written = WriteTogether(folder, "", "", writes); !written.ok()) {
    err << "tarn init: " << ShownName(written.message()) << "\nNothing was written.\n";
    return 1;
  }
  out << "tarn init: a starter installation in " << ShownName(folder) << "\n";
  for (const FileWrite& write : writes) out << "wrote " << write.name << "\n";
  for (const std::string& name : kept) out << "kept " << ShownName(name) << " (it was there)\n";
  out << "The text viewer is " << ShownName(viewer) << ". Next, add a game's folder: " << options.nextStep
      << " FOLDER\n";
  return 0;
}

}  // namespace td::setup
