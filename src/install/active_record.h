#pragma once
// ACTIVE.<game id>: the game's active graphics and levels patch as one
// record of two quoted texts, each three characters ("A01","B01"),
// followed by CR LF. A blank id means no patch of that kind is active.
// Its one reader and one writer, for the menu program and tarn alike.
#include <string>

#include "install/record_fields.h"

namespace td::install {

inline constexpr std::size_t kPatchIdWidth = 3;
inline const std::string kNoPatchId = "   ";

struct ActivePatches {
  std::string graphics = kNoPatchId;
  std::string levels = kNoPatchId;
};

// The two fields of the record as field input reads them from `source`
// (leading blanks skipped, quoted or up to a comma, a field on a later line
// too), each padded or cut to three characters; an id not read keeps its
// value.
template <typename Source>
FieldStop ReadActiveRecord(Source& source, ActivePatches& patches) {
  return ReadFields(source, {{patches.graphics, kPatchIdWidth}, {patches.levels, kPatchIdWidth}});
}

// The record of a file's bytes; a missing field stays three blanks.
ActivePatches ParseActiveRecord(const std::string& contents);

// The record as the menu program writes it, without its CR LF: each id
// padded or cut to three characters and quoted, "A01","B01".
std::string ActiveRecordLine(const ActivePatches& patches);
// The file's bytes: the record and CR LF.
std::string ActiveRecordText(const ActivePatches& patches);

}  // namespace td::install
