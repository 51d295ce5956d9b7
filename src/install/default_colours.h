#pragma once
// The colours an installation starts with: the demo's, which tarn init
// writes into COLOR.CFG and the menu program takes when COLOR.CFG is
// missing. Menu white on blue, frame light cyan on blue, highlight black on
// light grey, double lines, status rows light grey on blue.
#include <cstdint>
#include <string>

namespace td::install {

struct DefaultColours {
  std::int16_t menu, border, highlight, borderType, background;
};
inline constexpr DefaultColours kDefaultColours = {31, 27, 112, 2, 23};

// COLOR.CFG holding them, as the program writes the record.
inline std::string DefaultColourRecord() {
  const DefaultColours& c = kDefaultColours;
  return std::to_string(c.menu) + "," + std::to_string(c.border) + "," + std::to_string(c.highlight) + "," +
         std::to_string(c.borderType) + "," + std::to_string(c.background) + "\r\n";
}

}  // namespace td::install
