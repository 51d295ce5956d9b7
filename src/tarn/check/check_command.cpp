/*
 * Turns the findings of an installation check into printed text and an exit status.
 * RunCheckCommand first makes sure the folder exists, then runs the check, prints what
 * CheckReportText makes of the report and takes the status from that same report.
 */
#include "tarn/check/check_command.h"

#include <cstdio>
#include <cstdlib>

#include "platform/dos/dos_disk.h"
#include "platform/dos/host_folder.h"

namespace td {
namespace {

// Only 1 stays singular: 0 gives "0 games" and 1 gives "1 game".
std::string Counted(int count, const std::string& word) {
  return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

}  // namespace

std::string CheckReportText(const CheckReport& report, const std::string& programFolder) {
  std::string text;
  for (const CheckGroup& group : report.groups) {
    text += group.heading + ":\n";
    for (const std::string& finding : group.findings) text += "  " + finding + "\n";
  }
  const int findings = report.findings();
  return text + "tarn check: " + (findings == 0 ? "no findings" : Counted(findings, "finding")) + " in " +
         programFolder + " (" + Counted(report.games, "game") + ", " + Counted(report.addons, "add-on") + ")\n";
}

int RunCheckCommand(const std::string& programFolder) {
  if (!host_folder::IsFolder(programFolder)) {
    // This goes to standard error, so standard output holds nothing but reports.
    std::fprintf(stderr, "tarn: there is no folder %s\n", programFolder.c_str());
    return 1;
  }
  const CheckReport report =
      CheckInstallation(programFolder, DosDisk::DrivesFromSetting(std::getenv("TARNDECK_DRIVES")));
  std::fputs(CheckReportText(report, programFolder).c_str(), stdout);
  std::fflush(stdout);
  return report.findings() == 0 ? 0 : 1;
}

}  // namespace td
