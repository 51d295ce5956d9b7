#pragma once
// How much of a text file a reader that takes it whole may hold: what the
// largest file its writer makes needs, and no more, so that a file swollen
// by anything else costs a reader no more than that.
#include <cstddef>

namespace td {

struct TextBound {
  std::size_t mostBytes = 0;
  std::size_t longestLine = 0;  // characters between two line ends (CR or LF)
};

// What a file was found to hold beyond its bound.
enum class TextOverflow {
  kNone,
  kTooLarge,     // more bytes than mostBytes
  kLineTooLong,  // a line of more than longestLine characters
};

}  // namespace td
