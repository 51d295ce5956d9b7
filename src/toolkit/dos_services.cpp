/*
 * Gives the menus their disk, keyboard and command-line services on top of the toolkit's machine.
 * Most functions clean or test their arguments, make one call on the machine and pass its error
 * code to the toolkit. File names lose their trailing blanks through DiskName on the way to the
 * disk, while folder paths are passed on as given.
 */
#include "toolkit/dos_services.h"

#include "platform/dos/dos_errors.h"
#include "platform/dos/dos_names.h"
#include "platform/text/text.h"

namespace td {
std::string DiskName(const std::string& name) { return text::RightTrimmed(name); }

int FileExists(Toolkit& toolkit, const std::string& name) {
  // The length is tested before trimming, so trailing blanks count towards the 64.
  if (name.empty() || name.size() > 64) return 0;
  return toolkit.machine.disk.findFirst(DiskName(name)) ? -1 : 0;
}

int CurrentDriveLetter(Toolkit& toolkit) { return static_cast<unsigned char>(toolkit.machine.disk.currentDrive()); }

std::string CurrentDirectoryOf(Toolkit& toolkit, const std::string& drive) {
  char letter = drive.empty() ? 0 : drive[0];
  return toolkit.machine.disk.currentDirectoryOf(letter).value_or("");
}

KeyCode WaitForKey(Toolkit& toolkit) {
  Machine& machine = toolkit.machine;
  while (machine.keyWaiting()) machine.keyboard.readKey();
  return machine.readKey();
}

void RunCommandLine(Toolkit& toolkit, const std::string& line) { toolkit.machine.runCommandLine(line); }

void ChangeDirectory(Toolkit& toolkit, const std::string& path) {
  // An empty path counts as a missing folder without asking the disk. That error takes its own
  // route below so that the report can name the folder.
  const int error = path.empty() ? dos_error::kPathNotFound : toolkit.machine.disk.changeDirectory(path);
  if (error == dos_error::kPathNotFound) {
    toolkit.raiseMissingFolder(path);
    return;
  }
  toolkit.check(error);
}

bool IsDriveText(const std::string& drive) {
  return drive.size() == 2 && drive[1] == ':' &&
         ((drive[0] >= 'A' && drive[0] <= 'Z') || (drive[0] >= 'a' && drive[0] <= 'z'));
}

void MakeCurrent(Toolkit& toolkit, const std::string& drive, const std::string& directory) {
  // The drive comes first, so that a directory without a drive letter is looked up on the new
  // drive. Text that is no drive is skipped, and the directory change still runs.
  if (IsDriveText(drive)) RunCommandLine(toolkit, drive);
  ChangeDirectory(toolkit, directory);
}

namespace {
bool Wild(const std::string& name) { return name.find_first_of("?*") != std::string::npos; }
}  // namespace

// The program renames one file by its name; wildcards are the batch
// command's business, and a name holding one (from a hand-off argument such
// as "???") must not rename other files.
void RenameFile(Toolkit& toolkit, const std::string& oldName, const std::string& newName) {
  if (Wild(oldName) || Wild(newName)) {
    toolkit.raise(dos_error::kBadFileName);
    return;
  }
  toolkit.check(toolkit.machine.disk.rename(DiskName(oldName), DiskName(newName)));
}

void RemoveFileIfPresent(Toolkit& toolkit, const std::string& name) {
  // A pattern such as "*.BAK" could remove more than the one file meant, so it is refused before
  // the disk is asked.
  if (Wild(name)) {
    toolkit.raise(dos_error::kBadFileName);
    return;
  }
  const int error = toolkit.machine.disk.remove(DiskName(name));
  // Only a missing file is forgiven; a missing path is a different code and is still reported.
  if (error != dos_error::kFileNotFound) toolkit.check(error);
}

bool CheckFolderPath(Toolkit& toolkit, const std::string& path) {
  if (dos_names::CanHoldPath(path)) return true;
  toolkit.raiseMissingFolder(path);
  return false;
}

}  // namespace td
