#pragma once
// Executable files on the host: the one this process runs, whether a file
// can be run, and making a written file runnable. tarn finds the menu
// program beside its own executable and names the command that starts it;
// the demo installation writes its stand-in games.
#include <string>

namespace td::executables {

// The running executable as it lies on disk (links followed); "" when the
// system does not say.
std::string OwnPath();

// A regular file (links followed) that someone may execute.
bool IsExecutableFile(const std::string& path);

// Gives a file the permissions of a program (rwxr-xr-x); false when it
// cannot.
bool MakeExecutable(const std::string& path);

}  // namespace td::executables
