/*
 * Loads and saves the screen's colour set as a file record, converting between the two by
 * position, so both converters must keep the same field order.
 */
#include "program/colour_file.h"

#include "install/colour_record.h"
#include "install/file_names.h"
#include "program/text_records.h"

namespace td {
namespace {

using install::kColourFile;

install::ColourRecord RecordOf(const ColourSet& c) {
  return {c.menuColour, c.borderColour, c.highlightColour, c.borderType, c.backgroundColour};
}

ColourSet ColoursOf(const install::ColourRecord& r) {
  return {r.menu, r.border, r.highlight, r.borderType, r.background};
}

}  // namespace

void LoadColours(RunScreen& screen) {
  ReportingFile file(screen.toolkit);
  file.openForInput(kColourFile);
  InputRecord(file, [&screen](ReportingFile& source) {
    // Starts from the colours in force, so a field the reader leaves unset keeps its present
    // value. The result is stored back whatever `stop` says.
    install::ColourRecord colours = RecordOf(screen.colours);
    const install::FieldStop stop = install::ReadColourRecord(source, colours);
    screen.colours = ColoursOf(colours);
    return stop;
  });
  file.close();
}

void SaveColours(RunScreen& screen) {
  ReportingFile file(screen.toolkit);
  file.openForOutput(kColourFile);
  file.write(install::ColourRecordText(RecordOf(screen.colours)));
  file.close();
}

}  // namespace td
