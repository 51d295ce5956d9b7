#include "program/colour_file.h"

#include "install/file_names.h"
#include "program/text_records.h"

namespace td {

using install::kColourFile;

void LoadColours(Run& run) {
  ColourSet& c = run.colours;
  ReportingFile file(run.toolkit);
  file.openForInput(kColourFile);
  InputFields(file, {c.menuColour, c.borderColour, c.highlightColour, c.borderType, c.backgroundColour});
  file.close();
}

void SaveColours(Run& run) {
  const ColourSet& c = run.colours;
  ReportingFile file(run.toolkit);
  file.openForOutput(kColourFile);
  WriteRecord(file, {long{c.menuColour}, long{c.borderColour}, long{c.highlightColour}, long{c.borderType},
                     long{c.backgroundColour}});
  file.close();
}

}  // namespace td
