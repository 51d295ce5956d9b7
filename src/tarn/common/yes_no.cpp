/*
 * Puts the question, flushes it out before reading, and compares the trimmed, upper-cased line
 * with Y and YES, so " yes " agrees.
 */
#include "tarn/common/yes_no.h"

#include "platform/text/text.h"

namespace td::tarn {

bool AnsweredYes(std::istream& in, std::ostream& out, const std::string& question) {
  out << question << " [y/N] " << std::flush;
  std::string line;
  if (!std::getline(in, line)) {
    out << "\n";
    return false;
  }
  const std::string answer = text::UpperCased(text::LeftTrimmed(text::RightTrimmed(line)));
  return answer == "Y" || answer == "YES";
}

}  // namespace td::tarn
