// DOS wildcard matching and rename patterns. DOS works on fixed 8.3 fields;
// host names are longer and may hold several dots, so a name is split at its
// last dot and each field is as long as it is.
#include "platform/dos/dos_disk.h"
#include "platform/dos/dos_names.h"
#include "platform/text/text.h"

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
    if (at >= field.size() || text::LowerAscii(field[at]) != text::LowerAscii(p)) {
      return false;
    }
    ++at;
  }
  return at == field.size();
}

// How a letter that a rename really changes is spelt: in the case of the
// field it replaces when that field is all lower or all upper case, so that
// "maphead.wl6" becomes "maphead.org" and "AUDIOHED.WL6" "AUDIOHED.A01"
// whatever case the pattern has; as the pattern spells it in a field of
// mixed case or without letters.
enum class FieldCase { kLower, kUpper, kAsPattern };

FieldCase CaseOf(const std::string& field) {
  bool lower = false;
  bool upper = false;
  for (char c : field) {
    lower = lower || (c >= 'a' && c <= 'z');
    upper = upper || (c >= 'A' && c <= 'Z');
  }
  if (lower == upper) return FieldCase::kAsPattern;
  return lower ? FieldCase::kLower : FieldCase::kUpper;
}

char Spelt(char letter, FieldCase fieldCase) {
  switch (fieldCase) {
    case FieldCase::kLower: return text::LowerAscii(letter);
    case FieldCase::kUpper: return text::UpperAscii(letter);
    case FieldCase::kAsPattern: break;
  }
  return letter;
}

// Characters of the pattern after "*" are ignored, as DOS fills the rest of
// the field with "?" there. A literal that equals the source character
// ignoring case keeps the source's letter: a rename changes only what it
// changes, and a swap and its restore give back the names exactly.
std::string RenamedField(const std::string& source, const std::string& pattern, FieldCase changedCase) {
  std::string result;
  std::size_t at = 0;
  for (char p : pattern) {
    if (p == '*') {
      if (at < source.size()) result += source.substr(at);
      break;
    }
    if (p == '?') {
      if (at < source.size()) result += source[at];
    } else if (at < source.size() && text::LowerAscii(source[at]) == text::LowerAscii(p)) {
      result += source[at];
    } else {
      result += Spelt(p, changedCase);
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
  // A field the source lacks (a new extension on "README") takes the case
  // of the whole name.
  auto caseFor = [&source](const std::string& field) { return CaseOf(field.empty() ? source : field); };
  std::string name = RenamedField(fields.name, target.name, caseFor(fields.name));
  std::string extension = RenamedField(fields.extension, target.extension, caseFor(fields.extension));
  return extension.empty() ? name : name + "." + extension;
}

}  // namespace td
