#pragma once
// Text rules for DOS names: splitting a path at its last component and a
// name at its last dot. Their case folds as ASCII (platform/text/text.h).
#include <string>
#include <string_view>

namespace td::dos_names {

bool HasWildcards(const std::string& name);
bool IsSeparator(char c);  // "\" or "/"
// "X:" at the start of a path.
bool HasDrivePrefix(const std::string& path);
// False for a path holding "<", ">", "|" or '"': no DOS name holds them, and
// on a command line or in a batch file they redirect, pipe or quote.
bool CanHoldPath(const std::string& path);

// "C:\GAMES\*.WL6" -> folder "C:\GAMES\", last "*.WL6"; "D:X" -> "D:", "X";
// "X" -> "", "X". The folder part is itself a DOS path for the same folder
// ("" and "D:" name the current directory of their drive).
struct PathParts {
  std::string folder;
  std::string last;
};
PathParts SplitLastComponent(const std::string& dosPath);

// Name and extension split at the last dot (host names may hold several).
struct NameFields {
  std::string name;
  std::string extension;
};
NameFields SplitAtLastDot(const std::string& name);

}  // namespace td::dos_names
