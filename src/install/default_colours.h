#pragma once
// The colours an installation starts with: the demo's, which tarn init
// writes into COLOR.CFG and the menu program takes when COLOR.CFG is
// missing. Menu white on blue, frame light cyan on blue, highlight black on
// light grey, double lines, status rows light grey on blue.
#include <string>

#include "install/colour_record.h"

namespace td::install {

inline constexpr ColourRecord kDefaultColours = {31, 27, 112, 2, 23};

// COLOR.CFG holding them.
inline std::string DefaultColourRecord() { return ColourRecordText(kDefaultColours); }

}  // namespace td::install
