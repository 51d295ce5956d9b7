#pragma once
// The one reader and writer of the installation's record files (ACTIVE.<id>,
// MENUFLAG.<id>, COLOR.CFG): a record is fields separated by commas, texts
// in double quotes and integers as bare digits, ended by CR LF. The reader
// is the menu program's field input, over any source of bytes: the menu
// program's open file, taken a piece at a time, or the bytes tarn has read
// through its bounded reader, so both read the same fields from the same
// bytes.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/text/text.h"

namespace td::install {

// An item of a record the programs write.
using RecordItem = std::variant<std::string, long>;

// Write record: items separated by commas, texts in double quotes, integers
// as bare digits, then CR LF.
std::string RecordText(const std::vector<RecordItem>& items);
// Print line: texts exactly as given, integers as sign position, digits and
// one blank (IntegerItem), then CR LF.
std::string PrintedText(const std::vector<RecordItem>& items);
// The text of an integer item of a print line: " 5 ", "-12 ".
std::string IntegerItem(long value);

// The target of one field: an integer, or a text of a fixed width (0 = any
// length).
struct FieldTarget {
  FieldTarget(std::int16_t& number) : number(&number) {}
  FieldTarget(std::string& text, std::size_t width = 0) : text(&text), width(width) {}
  std::int16_t* number = nullptr;
  std::string* text = nullptr;
  std::size_t width = 0;
};

// Why a field input stopped before its last target.
enum class FieldStop {
  kNone,
  kPastEnd,   // the bytes ran out before a field
  kOverflow,  // a number does not fit 16 bits
};

// Bytes in memory as a field input's source: up to their first Ctrl-Z,
// where the text of a DOS file ends.
class RecordBytes {
 public:
  explicit RecordBytes(std::string_view bytes) : bytes_(bytes.substr(0, bytes.find('\x1a'))) {}
  // A view of the bytes, not a copy: a temporary text would be gone before
  // the first field is read.
  explicit RecordBytes(std::string&&) = delete;
  bool exhausted() const { return at_ >= bytes_.size(); }
  unsigned char peek() const { return static_cast<unsigned char>(bytes_[at_]); }
  unsigned char get() { return static_cast<unsigned char>(bytes_[at_++]); }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

namespace field_input {

inline constexpr unsigned char kCr = 13;
inline constexpr unsigned char kLf = 10;

template <typename Source>
void SkipBlanks(Source& source) {
  while (!source.exhausted() && source.peek() == ' ') source.get();
}

template <typename Source>
bool AtFieldEnd(Source& source) {
  return source.exhausted() || source.peek() == ',' || source.peek() == kCr;
}

// After a field: blanks, then one comma, or a CR with the LF after it.
template <typename Source>
void EndField(Source& source) {
  SkipBlanks(source);
  if (source.exhausted()) return;
  if (source.peek() == ',') {
    source.get();
  } else if (source.peek() == kCr) {
    source.get();
    if (!source.exhausted() && source.peek() == kLf) source.get();
  }
}

// A text of a fixed width keeps no more than that of a longer field; an LF
// in an unquoted text is no part of it.
template <typename Source>
std::string TextField(Source& source, std::size_t longest) {
  std::string text;
  if (source.peek() == '"') {
    source.get();
    while (!source.exhausted() && source.peek() != '"') {
      const char ch = static_cast<char>(source.get());
      if (text.size() < longest) text.push_back(ch);
    }
    if (!source.exhausted()) source.get();
    // Text between the closing quote and the field's end is dropped.
    while (!AtFieldEnd(source)) source.get();
    return text;
  }
  while (!AtFieldEnd(source)) {
    const unsigned char ch = source.get();
    if (ch != kLf && text.size() < longest) text.push_back(static_cast<char>(ch));
  }
  return text;
}

// A number as an optionally signed run of digits; anything after the digits
// up to the field's end counts for nothing. The field is taken a character
// at a time and never held, so a field as long as the file costs nothing.
template <typename Source>
FieldStop NumberField(Source& source, std::int16_t& number) {
  long value = 0;
  bool negative = false, first = true, inDigits = true;
  while (!source.exhausted() && source.peek() != ',' && source.peek() != ' ' && source.peek() != kCr) {
    const char ch = static_cast<char>(source.get());
    const bool sign = first && (ch == '-' || ch == '+');
    if (sign) negative = ch == '-';
    first = false;
    inDigits = inDigits && (sign || (ch >= '0' && ch <= '9'));
    if (inDigits && !sign && value <= 32768) value = value * 10 + (ch - '0');
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<std::int16_t>::max() || value < std::numeric_limits<std::int16_t>::min())
    return FieldStop::kOverflow;
  number = static_cast<std::int16_t>(value);
  return FieldStop::kNone;
}

}  // namespace field_input

// One field input over several targets, in order. The values read before a
// stop are stored; the one that stopped it and all later ones keep their
// old values.
template <typename Source>
FieldStop ReadFields(Source& source, const std::vector<FieldTarget>& targets) {
  using namespace field_input;
  for (const FieldTarget& target : targets) {
    SkipBlanks(source);
    if (target.number) {
      // A number may start on a later line.
      while (!source.exhausted() && (source.peek() == kCr || source.peek() == kLf || source.peek() == ' '))
        source.get();
    }
    if (source.exhausted()) return FieldStop::kPastEnd;
    if (target.number) {
      if (const FieldStop stop = NumberField(source, *target.number); stop != FieldStop::kNone) return stop;
    } else {
      const std::string text = TextField(source, target.width ? target.width : std::string::npos);
      *target.text = target.width ? text::FixedText(text, target.width) : text;
    }
    EndField(source);
  }
  return FieldStop::kNone;
}

}  // namespace td::install
