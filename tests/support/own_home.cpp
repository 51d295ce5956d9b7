#include "support/own_home.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <utility>

namespace td::test {
namespace {

// Each setting with its place below the folder; "" for the folder itself.
const std::pair<const char*, const char*> kPlaces[] = {
    {"HOME", "home"},
    {"XDG_CONFIG_HOME", "home/.config"},
    {"XDG_DATA_HOME", "home/.local/share"},
    {"XDG_STATE_HOME", "home/.local/state"},
    {"XDG_CACHE_HOME", "home/.cache"},
    {"XDG_RUNTIME_DIR", "runtime"},
    {"LESSHISTFILE", "home/.lesshst"},
};

}  // namespace

const std::vector<std::string>& OwnHomeSettings() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const auto& [name, place] : kPlaces) all.emplace_back(name);
    return all;
  }();
  return names;
}

void KeepHomeIn(const std::string& folder) {
  for (const auto& [name, place] : kPlaces) {
    const std::string path = folder + "/" + place;
    if (std::string(name) != "LESSHISTFILE") std::filesystem::create_directories(path);
    setenv(name, path.c_str(), 1);
  }
  // The runtime folder is the user's alone, as the base folder rules ask.
  chmod((folder + "/runtime").c_str(), 0700);
}

}  // namespace td::test
