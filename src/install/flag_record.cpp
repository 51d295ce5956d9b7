/*
 * Passes both positions to RecordText, add-on first, matching ReadFlagRecord's order.
 */
#include "install/flag_record.h"

namespace td::install {

std::string FlagRecordText(const FlagPositions& positions) {
  return RecordText({long{positions.addon}, long{positions.main}});
}

}  // namespace td::install
