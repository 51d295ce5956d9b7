/*
 * Passes colour settings to and from the shared record functions; the order written must match the
 * one ReadColourRecord reads, and numbers not read stay 0.
 */
#include "install/colour_record.h"

namespace td::install {

ColourReading ParseColourRecord(const std::string& bytes) {
  ColourReading reading;
  RecordBytes source(bytes);
  reading.stop = ReadColourRecord(source, reading.colours);
  return reading;
}

std::string ColourRecordText(const ColourRecord& colours) {
  return RecordText({long{colours.menu}, long{colours.border}, long{colours.highlight}, long{colours.borderType},
                     long{colours.background}});
}

}  // namespace td::install
