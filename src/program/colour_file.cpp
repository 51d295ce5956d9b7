/*
 * Moves the run's five colour numbers to and from their file as a single record.
 */
#include "program/colour_file.h"

#include "install/file_names.h"
#include "program/text_records.h"

namespace td {

using install::kColourFile;

void LoadColours(RunScreen& screen) {
  ColourSet& c = screen.colours;
  ReportingFile file(screen.toolkit);
  file.openForInput(kColourFile);
  // Fields are matched by position alone, so this order and the one in SaveColours have to change
  // together.
  InputFields(file, {c.menuColour, c.borderColour, c.highlightColour, c.borderType, c.backgroundColour});
  file.close();
}

void SaveColours(RunScreen& screen) {
  const ColourSet& c = screen.colours;
  ReportingFile file(screen.toolkit);
  file.openForOutput(kColourFile);
  WriteRecord(file, {long{c.menuColour}, long{c.borderColour}, long{c.highlightColour}, long{c.borderType},
                     long{c.backgroundColour}});
  file.close();
}

}  // namespace td
