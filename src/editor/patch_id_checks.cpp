/*
 * Decides whether a typed patch ID may be used and shows the refusal if not. The comparisons are
 * exact, so a field goes through PatchIdCandidate first and the file's IDs through
 * ExistingPatchIds, which bring both sides to upper case. CheckPatchId then gives the verdict that
 * ShowPatchIdRefusal words for the user.
 */
#include "editor/patch_id_checks.h"

#include <algorithm>
#include <array>

#include "toolkit/array_search.h"
#include "toolkit/dos_services.h"

namespace td {
namespace {

constexpr std::array<std::string_view, 11> kDangerousPatchIds = {"WL0", "WL1", "WL6", "SOD", "SDM", "BS6",
                                                                  "VSI", "EXE", "COM", "BAT", "TXT"};

// Changes only a to z; digits, blanks and characters outside ASCII pass through.
std::string UpperCased(std::string text) {
  for (char& ch : text)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return text;
}

// The two lines of a refusal: the first follows "     The ID " and the ID.
struct Refusal {
  std::string first;
  std::string second;
};

Refusal RefusalOf(PatchIdVerdict verdict) {
  if (verdict == PatchIdVerdict::kDangerous)
    return {FixedText(" is dangerous to use and TarnDeck will not accept it. Try", 63),
            FixedText("     another one.  Press any key to continue", 91)};
  return {FixedText(" has been used already...try again", 65), FixedText("     Press any key to continue", 77)};
}

}  // namespace

bool IsDangerousPatchId(std::string_view candidate) {
  return std::find(kDangerousPatchIds.begin(), kDangerousPatchIds.end(), candidate) != kDangerousPatchIds.end();
}

std::string PatchIdCandidate(std::string_view field) { return UpperCased(RightTrimmed(field)); }

std::vector<std::string> ExistingPatchIds(const EditTable& table) {
  std::vector<std::string> ids;
  // Slots count from 1 but the vector from 0, so slot n's ID is at index n - 1. Blanks inside the
  // three columns are kept.
  for (int slot = 1; slot <= table.count(); ++slot) ids.push_back(UpperCased(table.record(slot).substr(0, 3)));
  return ids;
}

PatchIdVerdict CheckPatchId(const std::string& candidate, const std::vector<std::string>& existingIds) {
  if (IsDangerousPatchId(candidate)) return PatchIdVerdict::kDangerous;
  // Tested before the empty-list case below, which would otherwise accept an empty ID.
  if (candidate.empty()) return PatchIdVerdict::kUsedAlready;
  if (existingIds.empty()) return PatchIdVerdict::kAccepted;
  // The last index, not the size: three IDs give 2. The return above keeps it from becoming -1.
  int count = static_cast<int>(existingIds.size()) - 1;
  // The search looks for the candidate inside each ID, so "A0" is refused when "A01" exists.
  return FindInStrings(existingIds, 0, count, candidate) >= 0 ? PatchIdVerdict::kUsedAlready
                                                               : PatchIdVerdict::kAccepted;
}

void ShowPatchIdRefusal(Run& run, const std::string& candidate, PatchIdVerdict verdict) {
  const Refusal refusal = RefusalOf(verdict);
  run.machine.speaker.beep();
  TextConsole& console = run.console();
  console.setColourNumber(run.colours.backgroundColour);
  console.locate(1, 1);
  console.printLine("     The ID " + candidate + refusal.first);
  // The second line is longer than a row and runs on into the next.
  console.print(refusal.second);
  WaitForKey(run.toolkit);
}

}  // namespace td
