#pragma once
// The small DOS services the menus use: existence tests, the current drive
// and directory, directory changes, renames, key waits and command lines.
// Disk failures inside FileExists and CurrentDirectoryOf become their failure
// result; the others report through the error handler.
#include <string>

#include "platform/terminal/key_codes.h"
#include "toolkit/toolkit.h"

namespace td {

// DOS ignores trailing blanks in a file name ("README.AB " is README.AB).
std::string DiskName(const std::string& name);

// -1 when at least one ordinary file matches the name (wildcards allowed;
// "DIR\NUL" for a folder), else 0. Empty names and names over 64 characters
// are false without asking the disk.
int FileExists(Toolkit& toolkit, const std::string& name);

// Character code of the current drive's letter (67 for C).
int CurrentDriveLetter(Toolkit& toolkit);

// "\" and the drive's current directory ("\" at the root); the empty text
// when the drive does not exist. Only the first character of `drive` counts;
// empty means the current drive.
std::string CurrentDirectoryOf(Toolkit& toolkit, const std::string& drive);

// Throws away typed-ahead keys, then waits for the next one.
KeyCode WaitForKey(Toolkit& toolkit);

// Hands one command line to the command interpreter and waits for it.
void RunCommandLine(Toolkit& toolkit, const std::string& line);

// CHDIR: error 76, naming the folder, when the folder does not exist.
void ChangeDirectory(Toolkit& toolkit, const std::string& path);

// A drive text is a letter and a colon. Anything else taken from the first
// two characters of a path (a path without a drive, or none at all) must not
// reach the interpreter as a drive line: an empty line would open a shell and
// other text would run as a program.
bool IsDriveText(const std::string& drive);

// The drive line through the interpreter (when `drive` is a drive text),
// then the directory.
void MakeCurrent(Toolkit& toolkit, const std::string& drive, const std::string& directory);

// NAME: 53 when the old name is missing, 58 when the new one exists.
void RenameFile(Toolkit& toolkit, const std::string& oldName, const std::string& newName);

// KILL of one file by its name, where a missing file is what was wanted:
// only other failures are reported.
void RemoveFileIfPresent(Toolkit& toolkit, const std::string& name);

// A game's or an add-on's folder goes into cd lines, command lines and the
// launch script. One that DOS could not hold (see dos_names::CanHoldPath)
// is refused with error 76 naming it, as a folder that is not there; answers
// whether the path may be used.
bool CheckFolderPath(Toolkit& toolkit, const std::string& path);

}  // namespace td
