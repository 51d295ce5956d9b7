#include "platform/dos/dos_names.h"

namespace td::dos_names {

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerCased(std::string text) {
  for (char& c : text) c = LowerAscii(c);
  return text;
}

std::string UpperCased(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = UpperAscii(c);
  return upper;
}

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

bool HasWildcards(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool HasDrivePrefix(const std::string& path) {
  return path.size() >= 2 && path[1] == ':' && UpperAscii(path[0]) >= 'A' &&
         UpperAscii(path[0]) <= 'Z';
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
  return {name.substr(0, dot), name.substr(dot + 1)};
}

}  // namespace td::dos_names
