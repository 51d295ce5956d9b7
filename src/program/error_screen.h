#pragma once
#include "program/run.h"

namespace td {

// Shows a numbered error on the status rows, beeps, waits for a key and
// returns, so that the failed operation goes on with its next step. The
// error's detail, when the step raised one, is centred on row 2. Error 76
// names `missingFolder`.
void ErrorScreen(RunScreen& screen, int errorNumber, const std::string& missingFolder);

// The message the error screen shows on row 1 for an error, or empty.
std::string ErrorMessage(int errorNumber, const std::string& missingFolder);

}  // namespace td
