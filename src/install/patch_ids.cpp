#include "install/patch_ids.h"

#include <algorithm>
#include <array>
#include <string>

#include "install/swap_families.h"

namespace td::install {
namespace {

constexpr std::array<std::string_view, 11> kDangerousPatchIds = {"WL0", "WL1", "WL6", "SOD", "SDM", "BS6",
                                                                  "VSI", "EXE", "COM", "BAT", "TXT"};

std::string UpperCased(std::string_view text) {
  std::string upper(text);
  for (char& ch : upper)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return upper;
}

}  // namespace

bool IsDangerousPatchId(std::string_view id) {
  const std::string upper = UpperCased(id);
  return std::find(kDangerousPatchIds.begin(), kDangerousPatchIds.end(), upper) != kDangerousPatchIds.end();
}

bool IsFileNameSafeId(std::string_view id) {
  for (char c : id) {
    const bool letterOrDigit = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!letterOrDigit && std::string_view("_-$!#@~").find(c) == std::string_view::npos) return false;
  }
  return true;
}

bool IsRefusedPatchId(std::string_view id) {
  return IsDangerousPatchId(id) || !IsFileNameSafeId(id) || UpperCased(id) == kBackupExtension;
}

}  // namespace td::install
