/*
 * Picks the program folder by trying the sources in a fixed order and stopping at the first that
 * answers. ProgramFolderFor goes from its argument to the environment, then to the current folder,
 * and last to UserProgramFolder.
 */
#include "tarn/setup/program_home.h"

#include <cstdlib>
#include <filesystem>

#include "install/data_home.h"
#include "install/file_names.h"
#include "platform/dos/host_folder.h"
#include "tarn/common/program_folder_rule.h"

namespace td::setup {
namespace {

// An unset variable and an empty one read the same, so an empty TARNDECK_HOME falls through to the
// next source.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? "" : value;
}

// weakly_canonical accepts a path whose last parts do not exist yet, which a folder still to be
// made needs. When it reports an error the text comes back as given.
std::string Absolute(const std::string& folder) {
  std::error_code error;
  const std::filesystem::path absolute =
      std::filesystem::weakly_canonical(std::filesystem::absolute(folder, error), error);
  return error ? folder : absolute.string();
}

bool HoldsInstallation(const std::string& folder) {
  return host_folder::IsOrdinaryFile(host_folder::Join(folder, host_folder::FindEntry(folder, install::kMainMenuFile)));
}

}  // namespace

std::string UserProgramFolder() {
  const std::string data = install::UserDataHome(Environment(kUserDataVariable), Environment("HOME"));
  // Without an absolute HOME the rule's own words below the current folder.
  return Absolute((data.empty() ? std::string(kUserDataBelowHome) : data) + "/" + kProgramFolderName);
}

std::string ProgramFolderFor(const std::string& given) {
  if (!given.empty()) return Absolute(given);
  const std::string home = Environment(kProgramHomeVariable);
  if (!home.empty()) return Absolute(home);
  const std::string current = Absolute(".");
  return HoldsInstallation(current) ? current : UserProgramFolder();
}

std::string NoInstallationAdvice() {
  return "`tarn init [DIR]` writes a starter installation and `tarn add-game FOLDER` adds a game to it; "
         "`tarn --make-demo <dir>` writes a demo installation";
}

}  // namespace td::setup
