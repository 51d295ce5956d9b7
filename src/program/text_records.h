#pragma once
// The menu program's statements over its DOS text files, on top of the
// record reader and writer of install/: print lines, write records and
// field input, and line input over the menu files' line splitter. Every
// failure goes to the error handler, and the statement that failed stops
// there.
#include <string>
#include <vector>

#include "install/record_fields.h"
#include "toolkit/reporting_file.h"

namespace td {

using install::FieldTarget;
using install::RecordItem;

// Print line: texts exactly as given, integers as sign position, digits and
// one blank, then CR LF.
void PrintLine(ReportingFile& file, const std::vector<RecordItem>& items);
// Write record: items separated by commas, texts in double quotes, integers
// as bare digits, then CR LF.
void WriteRecord(ReportingFile& file, const std::vector<RecordItem>& items);

// One field-input statement over several variables, read by the record
// reader of install/. The values read before a failure are stored; the
// failing one and all later ones keep their old values; one error is raised
// at most.
void InputFields(ReportingFile& file, const std::vector<FieldTarget>& targets);
// The same statement over a record's own reader (`read(file)` answers an
// install::FieldStop), as the codecs of install/ give them.
template <typename Read>
void InputRecord(ReportingFile& file, Read read);
// Line input: everything up to the next CR or LF, then the CR and one LF
// right after it, or the LF alone (as a Linux editor ends lines), as the
// menu files' line splitter ends a line. Error 62 at the end of the file;
// the text keeps its old value on any failure. A reader that looks at no
// more than `longest` characters of a line gets only those (the rest of the
// line is passed over), so a file of one huge line costs it nothing.
void LineInput(ReportingFile& file, std::string& line, std::size_t longest = std::string::npos);

bool RaiseFieldStop(ReportingFile& file, install::FieldStop stop);
bool CheckOpenForInput(ReportingFile& file);

template <typename Read>
void InputRecord(ReportingFile& file, Read read) {
  if (CheckOpenForInput(file)) RaiseFieldStop(file, read(file));
}

}  // namespace td
