#pragma once
// add-game --dosbox-conf FILE: a game's own DOSBox settings, layered over
// the user's whenever the game plays in DOSBox. The file is checked when it
// is given (there, an ordinary file, readable) and kept by its absolute
// path in the game's engines file, on its DOSBox line.
#include <string>

#include "tarn/common/outcome.h"

namespace td::setup {

// The absolute host path of the file `given` names (relative to the
// current folder), into `hostPath`; refused, naming the file and why, when
// it is not an ordinary file that can be read.
tarn::Outcome CheckDosBoxConf(const std::string& given, std::string& hostPath);

}  // namespace td::setup
