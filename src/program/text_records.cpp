#include "program/text_records.h"

#include <limits>

#include "platform/dos/dos_errors.h"
#include "program/run.h"

namespace td {
namespace {

constexpr unsigned char kCr = 13;
constexpr unsigned char kLf = 10;

void SkipBlanks(ReportingFile& file) {
  while (!file.exhausted() && file.peek() == ' ') file.get();
}

// After a field: blanks, then one comma, or a CR with the LF after it.
void EndField(ReportingFile& file) {
  SkipBlanks(file);
  if (file.exhausted()) return;
  if (file.peek() == ',') {
    file.get();
  } else if (file.peek() == kCr) {
    file.get();
    if (!file.exhausted() && file.peek() == kLf) file.get();
  }
}

// A text of a fixed width keeps no more than that of a longer field.
std::string ReadTextField(ReportingFile& file, std::size_t longest) {
  std::string text;
  if (file.peek() == '"') {
    file.get();
    while (!file.exhausted() && file.peek() != '"') {
      const char ch = static_cast<char>(file.get());
      if (text.size() < longest) text.push_back(ch);
    }
    if (!file.exhausted()) file.get();
    // Text between the closing quote and the field's end is dropped.
    while (!file.exhausted() && file.peek() != ',' && file.peek() != kCr) file.get();
    return text;
  }
  while (!file.exhausted() && file.peek() != ',' && file.peek() != kCr) {
    unsigned char ch = file.get();
    if (ch != kLf && text.size() < longest) text.push_back(static_cast<char>(ch));
  }
  return text;
}

// Reads a number as an optionally signed run of digits; anything after the
// digits up to the field's end is ignored. Answers the DOS error (6 when the
// value does not fit 16 bits). The field is taken a character at a time and
// never held, so a field as long as the file costs nothing.
int ReadNumberField(ReportingFile& file, std::int16_t& number) {
  long value = 0;
  bool negative = false, first = true, inDigits = true;
  while (!file.exhausted() && file.peek() != ',' && file.peek() != ' ' && file.peek() != kCr) {
    const char ch = static_cast<char>(file.get());
    const bool sign = first && (ch == '-' || ch == '+');
    if (sign) negative = ch == '-';
    first = false;
    inDigits = inDigits && (sign || (ch >= '0' && ch <= '9'));
    if (inDigits && !sign && value <= 32768) value = value * 10 + (ch - '0');
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<std::int16_t>::max() || value < std::numeric_limits<std::int16_t>::min())
    return dos_error::kOverflow;
  number = static_cast<std::int16_t>(value);
  return dos_error::kNone;
}

std::string RecordText(const std::vector<RecordItem>& items, bool record) {
  std::string line;
  bool firstItem = true;
  for (const RecordItem& item : items) {
    if (record && !firstItem) line.push_back(',');
    firstItem = false;
    if (const auto* text = std::get_if<std::string>(&item)) {
      line += record ? "\"" + *text + "\"" : *text;
    } else {
      long value = std::get<long>(item);
      line += record ? std::to_string(value) : IntegerItem(value);
    }
  }
  line += "\r\n";
  return line;
}

}  // namespace

std::string IntegerItem(long value) {
  return (value < 0 ? "-" : " ") + std::to_string(value < 0 ? -value : value) + " ";
}

void PrintLine(ReportingFile& file, const std::vector<RecordItem>& items) { file.write(RecordText(items, false)); }

void WriteRecord(ReportingFile& file, const std::vector<RecordItem>& items) { file.write(RecordText(items, true)); }

void InputFields(ReportingFile& file, const std::vector<FieldTarget>& targets) {
  if (!file.isOpenForInput()) {
    file.toolkit().raise(dos_error::kBadFileNumber);
    return;
  }
  for (const FieldTarget& target : targets) {
    SkipBlanks(file);
    if (target.number) {
      // A number may start on a later line.
      while (!file.exhausted() && (file.peek() == kCr || file.peek() == kLf || file.peek() == ' ')) file.get();
    }
    if (file.exhausted()) {
      file.toolkit().raise(dos_error::kPastEnd);
      return;
    }
    if (target.number) {
      if (!file.toolkit().check(ReadNumberField(file, *target.number))) return;
    } else {
      std::string text = ReadTextField(file, target.width ? target.width : std::string::npos);
      *target.text = target.width ? FixedText(text, target.width) : text;
    }
    EndField(file);
  }
}

void LineInput(ReportingFile& file, std::string& line, std::size_t longest) {
  if (!file.isOpenForInput()) {
    file.toolkit().raise(dos_error::kBadFileNumber);
    return;
  }
  if (file.exhausted()) {
    file.toolkit().raise(dos_error::kPastEnd);
    return;
  }
  std::string text;
  // CR LF, a CR alone and an LF alone (a file from a Linux editor) each end the line.
  while (!file.exhausted() && file.peek() != kCr && file.peek() != kLf) {
    const char ch = static_cast<char>(file.get());
    if (text.size() < longest) text.push_back(ch);
  }
  if (!file.exhausted() && file.get() == kCr && !file.exhausted() && file.peek() == kLf) file.get();
  line = std::move(text);
}

}  // namespace td
