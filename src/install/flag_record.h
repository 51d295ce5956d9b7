#pragma once
// MENUFLAG.<id>: the menu positions the flag file keeps, as one record of
// two integers, the add-on menu's selected row then the main menu's (7,3),
// followed by CR LF. Its one reader and one writer.
#include <cstdint>
#include <string>

#include "install/record_fields.h"

namespace td::install {

struct FlagPositions {
  std::int16_t addon = 0;
  std::int16_t main = 0;
};

// Both positions as field input reads them; a position not read keeps its value.
template <typename Source>
FieldStop ReadFlagRecord(Source& source, FlagPositions& positions) {
  return ReadFields(source, {positions.addon, positions.main});
}

// The add-on menu takes the first position only: a record that ends after
// it is no error there.
template <typename Source>
FieldStop ReadFlagAddonPosition(Source& source, std::int16_t& addon) {
  return ReadFields(source, {addon});
}

// The file's bytes: "7,3" and CR LF.
std::string FlagRecordText(const FlagPositions& positions);

}  // namespace td::install
