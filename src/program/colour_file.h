#pragma once
// COLOR.CFG: the five colour settings as one record, in the order menu,
// border, highlight, border type, background.
#include "program/run.h"

namespace td {

void LoadColours(Run& run);
void SaveColours(Run& run);

}  // namespace td
