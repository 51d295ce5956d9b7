#pragma once
// The four ways the program writes and reads its DOS text files: print
// lines, write records, field input and line input. Every failure goes to
// the error handler, and the statement that failed stops there.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "toolkit/reporting_file.h"

namespace td {

// An item of a print line or a write record.
using RecordItem = std::variant<std::string, long>;

// Print line: texts exactly as given, integers as sign position, digits and
// one blank, then CR LF.
void PrintLine(ReportingFile& file, const std::vector<RecordItem>& items);
// Write record: items separated by commas, texts in double quotes, integers
// as bare digits, then CR LF.
void WriteRecord(ReportingFile& file, const std::vector<RecordItem>& items);

// The target of one field input: an integer, or a text of a fixed width
// (0 = any length).
struct FieldTarget {
  FieldTarget(std::int16_t& number) : number(&number) {}
  FieldTarget(std::string& text, std::size_t width = 0) : text(&text), width(width) {}
  std::int16_t* number = nullptr;
  std::string* text = nullptr;
  std::size_t width = 0;
};

// One field-input statement over several variables. The values read before
// a failure are stored; the failing one and all later ones keep their old
// values; one error is raised at most.
void InputFields(ReportingFile& file, const std::vector<FieldTarget>& targets);

// Line input: everything up to the next CR or LF, then the CR and one LF
// right after it, or the LF alone (as a Linux editor ends lines). Error 62 at
// the end of the file; the text keeps its old value on any failure. A reader
// that looks at no more than `longest` characters of a line gets only those
// (the rest of the line is passed over), so a file of one huge line costs it
// nothing.
void LineInput(ReportingFile& file, std::string& line, std::size_t longest = std::string::npos);

// The text of an integer item of a print line: " 5 ", "-12 ".
std::string IntegerItem(long value);

}  // namespace td
