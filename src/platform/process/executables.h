#pragma once
// Executable files on the host: the one this process runs, whether a file
// can be run, making a written file runnable, the programs installed with
// this one, and running one in place of this process. tarn finds the menu
// program beside its own executable and names the command that starts it,
// and hands tarn import to its import program; the demo installation writes
// its stand-in games.
#include <string>
#include <vector>

namespace td::executables {

// The running executable as it lies on disk (links followed); "" when the
// system does not say.
std::string OwnPath();

// A regular file (links followed) that someone may execute.
bool IsExecutableFile(const std::string& path);

// Gives a file the permissions of a program (rwxr-xr-x); false when it
// cannot.
bool MakeExecutable(const std::string& path);

// A program installed with this one: `installed`, a path from this
// executable's folder (links followed), where that is a program; else `name`
// in this executable's folder where that is one (the programs of a build lie
// side by side); else the installed path, the one a complaint names.
std::string Companion(const std::string& installed, const std::string& name);

// Runs the program `argv[0]` in this process's place with `argv`, keeping
// the environment, the working folder and the open descriptors. Returns only
// when it could not, with the system's reason.
std::string ReplaceProcess(const std::vector<std::string>& argv);

}  // namespace td::executables
