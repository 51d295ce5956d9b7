/*
 * Builds the list of known releases from the shipped table and an optional table of the user's.
 * Whatever goes wrong with the user's table ends up in userProblems, and the shipped releases are
 * there regardless. Known() keeps one result for the whole run.
 */
#include "tarn/common/release_tables.h"

#include <cstdlib>
#include <filesystem>

#include "install/data_home.h"
#include "platform/dos/host_folder.h"
#include "tarn/common/program_files.h"

namespace td::releases {
namespace {

// A whole number of megabytes, as the message shifts it back by 20 bits to print 1.
constexpr std::uintmax_t kLargestUserTable = 1 << 20;

}  // namespace

std::string UserReleaseTablePath() {
  // getenv gives null for an unset variable, which must not reach a std::string; both are passed
  // on as "".
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  const std::string folder = install::DataFolder(data == nullptr ? "" : data, home == nullptr ? "" : home);
  return folder.empty() ? "" : folder + "/" + std::string(install::kUserReleaseTable);
}

KnownReleases ReadKnownReleases(const std::string& userTable) {
  KnownReleases known;
  known.table = install::ShippedReleases();
  known.userTable = userTable;
  std::string text;
  const std::size_t slash = userTable.rfind('/');
  // Having no user table is no problem, so nothing is reported.
  if (slash == std::string::npos || !host_folder::IsOrdinaryFile(userTable)) return known;
  // A table of every release ever made is a few hundred lines; a file of
  // megabytes is something else, and is not read into memory.
  std::error_code error;
  if (std::filesystem::file_size(userTable, error) > kLargestUserTable || error) {
    known.userProblems.push_back("is larger than " + std::to_string(kLargestUserTable >> 20) + " MB, or unreadable");
    return known;
  }
  if (!tarn_files::ReadFolderFile(userTable.substr(0, slash), userTable.substr(slash + 1), text)) {
    known.userProblems.push_back("cannot be read");
    return known;
  }
  known.userTableFound = true;
  install::ReleaseTable user = install::ParseReleaseTable(text, true, &install::ShippedReleases());
  for (install::Release& release : user.releases) known.table.releases.push_back(std::move(release));
  known.userProblems = std::move(user.problems);
  return known;
}

const KnownReleases& Known() {
  // Made at the first call; later changes to the environment or the file go unseen.
  static const KnownReleases known = ReadKnownReleases(UserReleaseTablePath());
  return known;
}

}  // namespace td::releases
