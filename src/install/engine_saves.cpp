#include "install/engine_saves.h"

#include "install/patch_ids.h"
#include "platform/text/text.h"

namespace td::install {

namespace {

std::string Trimmed(std::string_view id) { return text::UpperCased(text::LeftTrimmed(text::RightTrimmed(id))); }

bool IsAbsolute(std::string_view path) { return !path.empty() && path.front() == '/'; }

std::string WithoutTrailingSlashes(std::string_view path) {
  std::string result(path);
  while (result.size() > 1 && result.back() == '/') result.pop_back();
  return result;
}

}  // namespace

std::string SavesSubfolder(std::string_view gameId, std::string_view levelsId, std::string_view dataId) {
  std::string levels = Trimmed(levelsId);
  if (levels.empty() || levels == kOriginalPatchId) levels = Trimmed(dataId);
  return "saves/" + Trimmed(gameId) + "/" + levels;
}

std::string DataFolder(std::string_view xdgDataHome, std::string_view home) {
  if (IsAbsolute(xdgDataHome)) return WithoutTrailingSlashes(xdgDataHome) + "/tarndeck";
  if (IsAbsolute(home)) return WithoutTrailingSlashes(home) + "/.local/share/tarndeck";
  return "";
}

}  // namespace td::install
