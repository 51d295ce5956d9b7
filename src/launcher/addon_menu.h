#pragma once
#include "program/run.h"

namespace td {

// The list of stand-alone add-ons: launch, documents, a shell in the add-on's
// folder, find. Returns when the user leaves; a launch ends the run.
void AddonMenu(Run& run);

}  // namespace td
