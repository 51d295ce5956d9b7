#pragma once
// A yes-or-no question on the command line: no is the default, so that an
// Enter typed ahead or an input that ends destroys nothing.
#include <istream>
#include <ostream>
#include <string>

namespace td::tarn {

// Writes `question` and " [y/N] ", then reads one line: true for y or yes
// in any case, blanks around it ignored; false for anything else and for
// the end of the input.
bool AnsweredYes(std::istream& in, std::ostream& out, const std::string& question);

}  // namespace td::tarn
