#include "platform/process/executables.h"

#include <sys/stat.h>

#include <filesystem>

namespace td::executables {

std::string OwnPath() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? "" : self.string();
}

bool IsExecutableFile(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  const fs::perms anyExecute = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  return !error && fs::is_regular_file(status) && (status.permissions() & anyExecute) != fs::perms::none;
}

bool MakeExecutable(const std::string& path) { return chmod(path.c_str(), 0755) == 0; }

}  // namespace td::executables
