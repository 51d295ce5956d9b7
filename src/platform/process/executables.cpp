/*
 * Locates programs relative to the running executable, tests and sets their execute bits, and
 * replaces the current process; failures come back as return values.
 */
#include "platform/process/executables.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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
  // One execute bit is enough, whoever it belongs to, so this user may still be refused.
  return !error && fs::is_regular_file(status) && (status.permissions() & anyExecute) != fs::perms::none;
}

bool MakeExecutable(const std::string& path) { return chmod(path.c_str(), 0755) == 0; }

std::string Companion(const std::string& installed, const std::string& name) {
  namespace fs = std::filesystem;
  const std::string self = OwnPath();
  const fs::path folder = self.empty() ? fs::path(".") : fs::path(self).parent_path();
  // With the program at /opt/bin/td, "../lib/x" becomes /opt/lib/x.
  const fs::path atInstalled = (folder / installed).lexically_normal();
  const fs::path beside = folder / name;
  // When neither file is executable the installed path is returned, so the result may name no
  // file.
  if (!IsExecutableFile(atInstalled.string()) && IsExecutableFile(beside.string())) return beside.string();
  return atInstalled.string();
}

std::string ReplaceProcess(const std::vector<std::string>& argv) {
  if (argv.empty()) return std::strerror(EINVAL);
  std::vector<char*> pointers;
  for (const std::string& word : argv) pointers.push_back(const_cast<char*>(word.c_str()));
  pointers.push_back(nullptr);
  // Returns only on failure, with errno set; argv[0] must be a path, since PATH is not searched.
  execv(pointers[0], pointers.data());
  return std::strerror(errno);
}

}  // namespace td::executables
