#pragma once
// tarn check [DIR]: the findings of an installation (installation_check.h)
// on standard output, one line a finding under a heading for each part of
// the installation that has any, then a summary line.
#include <string>

#include "tarn/check/installation_check.h"

namespace td {

// The report as it is printed, lines ending in "\n".
std::string CheckReportText(const CheckReport& report, const std::string& programFolder);

// Checks the program folder (a host path) with the drives of
// TARNDECK_DRIVES; answers the exit status: 0 without findings, else 1.
int RunCheckCommand(const std::string& programFolder);

}  // namespace td
