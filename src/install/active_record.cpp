#include "install/active_record.h"

#include "platform/text/text.h"

namespace td::install {

std::string ActiveRecordLine(const ActivePatches& patches) {
  return "\"" + text::FixedText(patches.graphics, kPatchIdWidth) + "\",\"" +
         text::FixedText(patches.levels, kPatchIdWidth) + "\"";
}

// The menu program prints the record it has made up as one text.
std::string ActiveRecordText(const ActivePatches& patches) { return PrintedText({ActiveRecordLine(patches)}); }

ActivePatches ParseActiveRecord(const std::string& contents) {
  ActivePatches patches;
  RecordBytes source(contents);
  ReadActiveRecord(source, patches);
  return patches;
}

}  // namespace td::install
