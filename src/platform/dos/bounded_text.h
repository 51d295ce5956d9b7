#pragma once
// The one reader of the text files the programs take in whole (journals,
// records, menu files rewritten whole): the file comes a piece at a time,
// as the lists are read, and the read stops at the first byte past the
// file's bound, so a file of any size costs no more than its bound and one
// piece. What was past the bound is said (too large, a line too long) for
// the reader to report the way it reports any bad file.
#include <string>

#include "platform/text/text_bound.h"

namespace td {

struct TextReading {
  int error = 0;  // a DOS error number of the open or a read, else 0
  TextOverflow overflow = TextOverflow::kNone;
  bool ok() const { return error == 0 && overflow == TextOverflow::kNone; }
};

// Reads a host file whole into `contents` while it keeps within `bound`;
// past the bound `contents` is emptied and the overflow is answered.
TextReading ReadTextWithin(const std::string& hostPath, const TextBound& bound, std::string& contents);

}  // namespace td
