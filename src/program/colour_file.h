#pragma once
// COLOR.CFG: the five colour settings as one record, in the order menu,
// border, highlight, border type, background.
#include "program/run.h"

namespace td {

void LoadColours(RunScreen& screen);
void SaveColours(RunScreen& screen);

}  // namespace td
