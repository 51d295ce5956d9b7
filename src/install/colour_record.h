#pragma once
// COLOR.CFG: the five colour settings as one record of integers, in the
// order menu, border, highlight, border type, background, followed by
// CR LF. Its one reader and one writer, for the menu program and tarn alike.
#include <cstdint>
#include <string>

#include "install/record_fields.h"

namespace td::install {

struct ColourRecord {
  std::int16_t menu = 0, border = 0, highlight = 0, borderType = 0, background = 0;
};

// The five numbers as field input reads them; a number not read keeps its value.
template <typename Source>
FieldStop ReadColourRecord(Source& source, ColourRecord& colours) {
  return ReadFields(source, {colours.menu, colours.border, colours.highlight, colours.borderType, colours.background});
}

struct ColourReading {
  ColourRecord colours;
  FieldStop stop = FieldStop::kNone;  // kNone: all five were read
};
// The record of a file's bytes.
ColourReading ParseColourRecord(const std::string& bytes);

// The file's bytes: "31,27,112,2,23" and CR LF.
std::string ColourRecordText(const ColourRecord& colours);

}  // namespace td::install
