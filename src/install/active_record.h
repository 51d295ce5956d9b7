#pragma once
// ACTIVE.<game id>: the game's active graphics and levels patch as one
// write record of two quoted texts, each three characters ("A01","B01"),
// followed by CR LF. A blank id means no patch of that kind is active.
#include <string>
#include <vector>

namespace td::install {

inline constexpr std::size_t kPatchIdWidth = 3;
inline const std::string kNoPatchId = "   ";

struct ActivePatches {
  std::string graphics = kNoPatchId;
  std::string levels = kNoPatchId;
};

// The two fields of the record, read as the menu program's field input
// reads them (leading blanks skipped, quoted or up to a comma); a missing
// field stays three blanks, each one is padded or cut to three characters.
ActivePatches ParseActiveRecord(const std::string& contents);

// The record as the menu program writes it, without its CR LF: each id
// padded or cut to three characters and quoted, "A01","B01".
std::string ActiveRecordLine(const ActivePatches& patches);

// The fields of a write record as field input reads them, in order.
std::vector<std::string> WriteRecordFields(const std::string& line);

}  // namespace td::install
