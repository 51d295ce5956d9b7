/*
 * Runs the installation check and prints its report. The host folder is tested first, so a wrong
 * path ends with a message on stderr and status 1 before any checking starts. Otherwise the report
 * is built as one string, with names passed through ShownName, and written to stdout in one go.
 */
#include "tarn/check/check_command.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/dos/dos_disk.h"
#include "platform/dos/host_folder.h"
#include "platform/text/shown_text.h"

namespace td {
namespace {

std::string Counted(int count, const std::string& word) {
  return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

// A finding may go on over lines of its own (the renames that put a folder
// right); each is shown as a line.
std::string ShownLines(const std::string& text) {
  std::string shown;
  // The bound is <= so that an empty text still makes one pass and a trailing line break is kept.
  // For "a\nb", start goes 0, 2, 4 and the loop ends after two lines. Splitting comes before
  // ShownName, which would otherwise get the line breaks along with the names.
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    shown += (start == 0 ? "" : "\n") + ShownName(std::string_view(text).substr(start, end - start));
    start = end + 1;
  }
  return shown;
}

}  // namespace

std::string CheckReportText(const CheckReport& report, const std::string& programFolder) {
  std::string text;
  for (const CheckGroup& group : report.groups) {
    text += ShownName(group.heading) + ":\n";
    for (const std::string& finding : group.findings) text += "  " + ShownLines(finding) + "\n";
  }
  const int findings = report.findings();
  return text + "tarn check: " + (findings == 0 ? "no findings" : Counted(findings, "finding")) + " in " +
         ShownName(programFolder) + " (" + Counted(report.games, "game") + ", " + Counted(report.addons, "add-on") +
         ")\n";
}

int RunCheckCommand(const std::string& programFolder) {
  if (!host_folder::IsFolder(programFolder)) {
    std::fprintf(stderr, "tarn: there is no folder %s\n", ShownName(programFolder).c_str());
    return 1;
  }
  const CheckReport report =
      CheckInstallation(programFolder, DosDisk::DrivesFromSetting(std::getenv("TARNDECK_DRIVES")));
  std::fputs(CheckReportText(report, programFolder).c_str(), stdout);
  std::fflush(stdout);
  return report.findings() == 0 ? 0 : 1;
}

}  // namespace td
