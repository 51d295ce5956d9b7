#include "editor/entry_id_checks.h"

#include <algorithm>

#include "install/game_ids.h"
#include "install/patch_ids.h"
#include "shell/layout.h"
#include "toolkit/array_search.h"
#include "toolkit/dos_services.h"

namespace td {
namespace {

using install::MenuField;

constexpr std::size_t kIdWidth = 3;

std::string UpperCased(std::string_view text) {
  std::string upper(text);
  for (char& ch : upper)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return upper;
}

// The two lines of a refusal: the first follows the ID, the second is a
// row of its own, run on into the row below when it is longer.
struct RefusalText {
  std::string afterId;
  std::string second;
};

RefusalText RefusalOf(PatchIdVerdict verdict) {
  if (verdict == PatchIdVerdict::kDangerous)
    return {FixedText(" is dangerous to use and TarnDeck will not accept it. Try", 63),
            FixedText("     another one.  Press any key to continue", 91)};
  return {FixedText(" has been used already...try again", 65), FixedText("     Press any key to continue", 77)};
}

}  // namespace

std::string PatchIdCandidate(std::string_view fieldText) {
  return UpperCased(RightTrimmed(fieldText.substr(0, std::min(fieldText.size(), kIdWidth))));
}

std::vector<std::string> PatchIdTable(const EditTable& table) {
  std::vector<std::string> ids;
  for (int slot = 1; slot <= table.count(); ++slot) ids.push_back(UpperCased(table.record(slot).substr(0, kIdWidth)));
  return ids;
}

PatchIdVerdict CheckPatchId(const std::string& candidate, const std::vector<std::string>& ids) {
  if (install::IsDangerousPatchId(candidate)) return PatchIdVerdict::kDangerous;
  // The empty text is part of every ID, and of a list without any.
  if (candidate.empty()) return PatchIdVerdict::kUsedAlready;
  int count = static_cast<int>(ids.size()) - 1;
  if (FindInStrings(ids, 0, count, candidate) >= 0) return PatchIdVerdict::kUsedAlready;
  // Left over: an ID the launch script cannot use as the extension of the
  // patch's files.
  if (install::IsRefusedPatchId(candidate)) return PatchIdVerdict::kDangerous;
  return PatchIdVerdict::kAccepted;
}

void ShowPatchIdRefusal(Run& run, PatchIdVerdict verdict, const std::string& candidate) {
  const RefusalText text = RefusalOf(verdict);
  run.machine.speaker.beep();
  run.console().setColourNumber(run.colours.backgroundColour);
  WriteAt(run, 1, 1, "     The ID " + candidate + text.afterId);
  WriteAt(run, 2, 1, text.second);
  WaitForKey(run.toolkit);
}

bool TakesNoPathOrCommand(std::string_view id) {
  const std::string upper = UpperCased(id);
  return upper == install::kAddonItemId || upper == install::kEndItemId || install::IsDocumentItemId(upper);
}

bool MakesMainMenuItem(std::string_view id) {
  const std::string upper = UpperCased(id);
  return upper != install::kBrowserLineId && upper != install::kTitleLineId && upper != install::kCommentLineId;
}

int MainMenuItemCount(const EditTable& table) {
  int items = 0;
  for (int slot = 1; slot <= table.count(); ++slot)
    if (MakesMainMenuItem(table.field(slot, MenuField::kId))) ++items;
  return items;
}

}  // namespace td
