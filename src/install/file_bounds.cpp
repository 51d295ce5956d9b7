/*
 * Chooses a reading limit from the name alone, trying whole names first, then beginnings, and
 * treating whatever is left as a menu file.
 */
#include "install/file_bounds.h"

#include "install/engine_record.h"
#include "install/file_names.h"
#include "platform/text/text.h"

namespace td::install {

TextBound BoundOfFile(const std::string& name) {
  if (text::EqualIgnoringCase(name, kRenameJournal)) return kRenameJournalBound;
  if (text::EqualIgnoringCase(name, kPatchJournal)) return kPatchJournalBound;
  if (text::EqualIgnoringCase(name, kColourFile)) return kRecordFileBound;
  const std::string upper = text::UpperCased(name);
  // An empty id leaves just "ENGINES.", and searching back from position 0 matches only at the
  // start.
  if (upper.rfind(EnginesFileName(""), 0) == 0) return kEnginesFileBound;
  for (const std::string& start : {FlagFile(""), ActiveFile("")})
    if (upper.rfind(start, 0) == 0) return kRecordFileBound;
  return kMenuFileBound;
}

}  // namespace td::install
