/*
 * Cuts DOS paths and names by text search alone, without asking the disk. Joining the two parts of
 * a split path gives back the input, while a name split at its dot loses that dot.
 */
#include "platform/dos/dos_names.h"

#include "platform/text/text.h"

namespace td::dos_names {

bool HasWildcards(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool HasDrivePrefix(const std::string& path) {
  return path.size() >= 2 && path[1] == ':' && text::UpperAscii(path[0]) >= 'A' && text::UpperAscii(path[0]) <= 'Z';
}

bool CanHoldPath(const std::string& path) { return path.find_first_of("<>|\"") == std::string::npos; }

PathParts SplitLastComponent(const std::string& dosPath) {
  std::size_t separator = dosPath.find_last_of("\\/");
  if (separator != std::string::npos) {
    return {dosPath.substr(0, separator + 1), dosPath.substr(separator + 1)};
  }
  if (HasDrivePrefix(dosPath)) return {dosPath.substr(0, 2), dosPath.substr(2)};
  return {"", dosPath};
}

NameFields SplitAtLastDot(const std::string& name) {
  std::size_t dot = name.rfind('.');
  if (dot == std::string::npos) return {name, ""};
  // ".profile" gives an empty name and the extension "profile"; "A." and "A" both give "A" with an
  // empty extension.
  return {name.substr(0, dot), name.substr(dot + 1)};
}

}  // namespace td::dos_names
