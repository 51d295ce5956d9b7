#include "install/patch_ids.h"

#include <algorithm>
#include <array>

#include "install/active_record.h"
#include "install/swap_families.h"
#include "platform/text/text.h"

namespace td::install {
namespace {

constexpr std::array<std::string_view, 11> kDangerousPatchIds = {"WL0", "WL1", "WL6", "SOD", "SDM", "BS6",
                                                                 "VSI", "EXE", "COM", "BAT", "TXT"};

// Whether `id` holds `text` at some place, "?" in the text matching any one
// character: the editor's array search over the ID table.
bool Contains(std::string_view id, std::string_view text) {
  if (text.size() > id.size()) return false;
  for (std::size_t at = 0; at + text.size() <= id.size(); ++at) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == '?' || text[i] == id[at + i])) ++i;
    if (i == text.size()) return true;
  }
  return false;
}

}  // namespace

bool IsDangerousPatchId(std::string_view id) {
  const std::string upper = text::UpperCased(id);
  return std::find(kDangerousPatchIds.begin(), kDangerousPatchIds.end(), upper) != kDangerousPatchIds.end();
}

std::string PatchIdCandidate(std::string_view fieldText) {
  return text::RightTrimmed(text::UpperCased(fieldText.substr(0, std::min(fieldText.size(), kPatchIdWidth))));
}

std::string PatchIdOfLine(std::string_view line) {
  return text::FixedText(text::UpperCased(line.substr(0, std::min(line.size(), kPatchIdWidth))), kPatchIdWidth);
}

bool IsFileNameSafeId(std::string_view id) {
  for (char c : id) {
    const bool letterOrDigit = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!letterOrDigit && std::string_view("_-$!#@~").find(c) == std::string_view::npos) return false;
  }
  return true;
}

bool IsRefusedPatchId(std::string_view id) {
  return IsDangerousPatchId(id) || !IsFileNameSafeId(id) || text::UpperCased(id) == kBackupExtension;
}

PatchIdVerdict CheckPatchId(const std::string& candidate, const std::vector<std::string>& ids) {
  if (IsDangerousPatchId(candidate)) return PatchIdVerdict::kDangerous;
  // The empty text is part of every ID, and of a list without any.
  if (candidate.empty()) return PatchIdVerdict::kUsedAlready;
  for (const std::string& id : ids)
    if (Contains(id, candidate)) return PatchIdVerdict::kUsedAlready;
  // The ID becomes the extension of the patch's files in the launch
  // script's ren and if-exist lines: a wildcard would swap other patches'
  // files too, and a blank, dot, percent sign or separator would change
  // what those lines do.
  // ORG is where the script keeps the game's own files while a patch
  // stands in for them.
  if (!IsFileNameSafeId(candidate) || candidate == kBackupExtension) return PatchIdVerdict::kDangerous;
  return PatchIdVerdict::kAccepted;
}

}  // namespace td::install
