#include "editor/entry_id_checks.h"

#include "install/swap_families.h"

#include <algorithm>
#include <array>

#include "install/game_ids.h"
#include "shell/layout.h"
#include "toolkit/array_search.h"
#include "toolkit/dos_services.h"

namespace td {
namespace {

using install::MenuField;

constexpr std::size_t kIdWidth = 3;

constexpr std::array<std::string_view, 11> kDangerousPatchIds = {"WL0", "WL1", "WL6", "SOD", "SDM", "BS6",
                                                                  "VSI", "EXE", "COM", "BAT", "TXT"};

std::string UpperCased(std::string_view text) {
  std::string upper(text);
  for (char& ch : upper)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return upper;
}

template <std::size_t N>
bool OneOf(const std::array<std::string_view, N>& ids, std::string_view id) {
  const std::string upper = UpperCased(id);
  return std::find(ids.begin(), ids.end(), upper) != ids.end();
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

bool IsDangerousPatchId(std::string_view id) { return OneOf(kDangerousPatchIds, id); }

std::string PatchIdCandidate(std::string_view fieldText) {
  return UpperCased(RightTrimmed(fieldText.substr(0, std::min(fieldText.size(), kIdWidth))));
}

std::vector<std::string> PatchIdTable(const EditTable& table) {
  std::vector<std::string> ids;
  for (int slot = 1; slot <= table.count(); ++slot) ids.push_back(UpperCased(table.record(slot).substr(0, kIdWidth)));
  return ids;
}

bool IsFileNameSafeId(std::string_view id) {
  for (char c : id) {
    const bool letterOrDigit = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!letterOrDigit && std::string_view("_-$!#@~").find(c) == std::string_view::npos) return false;
  }
  return true;
}

PatchIdVerdict CheckPatchId(const std::string& candidate, const std::vector<std::string>& ids) {
  if (IsDangerousPatchId(candidate)) return PatchIdVerdict::kDangerous;
  // The empty text is part of every ID, and of a list without any.
  if (candidate.empty()) return PatchIdVerdict::kUsedAlready;
  int count = static_cast<int>(ids.size()) - 1;
  if (FindInStrings(ids, 0, count, candidate) >= 0) return PatchIdVerdict::kUsedAlready;
  // The ID becomes the extension of the patch's files in the launch
  // script's ren and if-exist lines: a wildcard would swap other patches'
  // files too, and a blank, dot, percent sign or separator would change
  // what those lines do.
  // ORG is where the script keeps the game's own files while a patch
  // stands in for them.
  if (!IsFileNameSafeId(candidate) || candidate == install::kBackupExtension) return PatchIdVerdict::kDangerous;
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
