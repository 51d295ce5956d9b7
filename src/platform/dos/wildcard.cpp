// DOS wildcard matching and rename patterns. DOS works on fixed 8.3 fields;
// host names are longer and may hold several dots, so a name is split at its
// last dot and each field is as long as it is.
#include "platform/dos/dos_disk.h"
#include "platform/dos/dos_names.h"

namespace td {
namespace {

// One field: "*" takes the rest, "?" one character or the end of the field.
bool FieldMatches(const std::string& pattern, const std::string& field) {
  std::size_t at = 0;
  for (char p : pattern) {
    if (p == '*') return true;
    if (p == '?') {
      if (at < field.size()) ++at;
      continue;
    }
    if (at >= field.size() || dos_names::LowerAscii(field[at]) != dos_names::LowerAscii(p)) {
      return false;
    }
    ++at;
  }
  return at == field.size();
}

// Characters of the pattern after "*" are ignored, as DOS fills the rest of
// the field with "?" there.
std::string RenamedField(const std::string& source, const std::string& pattern) {
  std::string result;
  std::size_t at = 0;
  for (char p : pattern) {
    if (p == '*') {
      if (at < source.size()) result += source.substr(at);
      break;
    }
    if (p == '?') {
      if (at < source.size()) result += source[at];
    } else {
      result += p;
    }
    ++at;
  }
  return result;
}

}  // namespace

bool WildcardMatch(const std::string& pattern, const std::string& name) {
  if (pattern.empty() || name.empty()) return false;
  if (pattern == "*") return true;
  dos_names::NameFields wanted = dos_names::SplitAtLastDot(pattern);
  dos_names::NameFields fields = dos_names::SplitAtLastDot(name);
  return FieldMatches(wanted.name, fields.name) && FieldMatches(wanted.extension, fields.extension);
}

std::string RenamedName(const std::string& source, const std::string& targetPattern) {
  if (targetPattern == "*") return source;
  dos_names::NameFields target = dos_names::SplitAtLastDot(targetPattern);
  dos_names::NameFields fields = dos_names::SplitAtLastDot(source);
  std::string name = RenamedField(fields.name, target.name);
  std::string extension = RenamedField(fields.extension, target.extension);
  return extension.empty() ? name : name + "." + extension;
}

}  // namespace td
