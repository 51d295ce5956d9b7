/*
 * Works out the data folder from the two values alone, without looking at the disk; an empty
 * result passes through both functions to the caller.
 */
#include "install/data_home.h"

namespace td::install {
namespace {

bool IsAbsolute(std::string_view path) { return !path.empty() && path.front() == '/'; }

std::string WithoutTrailingSlashes(std::string_view path) {
  std::string result(path);
  while (result.size() > 1 && result.back() == '/') result.pop_back();
  return result;
}

}  // namespace

std::string UserDataHome(std::string_view xdgDataHome, std::string_view home) {
  if (IsAbsolute(xdgDataHome)) return WithoutTrailingSlashes(xdgDataHome);
  if (IsAbsolute(home)) return WithoutTrailingSlashes(home) + "/.local/share";
  return "";
}

std::string DataFolder(std::string_view xdgDataHome, std::string_view home) {
  const std::string data = UserDataHome(xdgDataHome, home);
  // A data home of "/" keeps its slash after trimming, so it is dropped here to give "/tarndeck",
  // not "//tarndeck".
  return data.empty() ? "" : (data == "/" ? "" : data) + "/tarndeck";
}

}  // namespace td::install
