#include "tarn/cli/start_command.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "platform/process/executables.h"
#include "platform/text/shown_text.h"
#include "tarn/demo/demo_installation.h"
#include "tarn/loop/outer_loop.h"
#include "tarn/setup/program_home.h"

namespace td {

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? "" : value;
}

bool IsExecutableFile(const std::filesystem::path& path) { return executables::IsExecutableFile(path.string()); }

// How the user starts this tarn: by its name where the shell would find
// this very program by it, else by its own path.
std::string StartCommandName() {
  namespace fs = std::filesystem;
  std::error_code error;
  const std::string ownPath = executables::OwnPath();
  if (ownPath.empty()) return "tarn";
  const fs::path self = ownPath;
  const std::string path = Environment("PATH");
  for (std::size_t start = 0; start <= path.size();) {
    const std::size_t end = std::min(path.find(':', start), path.size());
    const fs::path candidate = fs::path(end > start ? path.substr(start, end - start) : ".") / "tarn";
    start = end + 1;
    if (!IsExecutableFile(candidate)) continue;
    return fs::equivalent(candidate, self, error) ? "tarn" : ShellQuoted(self.string());
  }
  return ShellQuoted(self.string());
}

}  // namespace

std::string ProgramFolder(const std::string& given) { return setup::ProgramFolderFor(given); }

int MakeDemo(const std::string& folder) {
  std::error_code error;
  std::string absolute = std::filesystem::absolute(folder, error).lexically_normal().string();
  if (error) absolute = folder;
  while (absolute.size() > 1 && absolute.back() == '/') absolute.pop_back();
  if (const tarn::Outcome written = WriteDemoInstallation(absolute); !written.ok()) {
    std::fprintf(stderr, "tarn: %s\n", ShownName(written.message()).c_str());
    return 1;
  }
  std::printf("tarn: wrote a demo installation into %s\nStart it with: %s %s\n", ShownName(absolute).c_str(),
              StartCommandName().c_str(), ShellQuoted(absolute + "/TARNDECK").c_str());
  return 0;
}

int StartTheMenus(const std::string& folder, LinkedMain menu) {
  TarnOptions options;
  options.programFolder = ProgramFolder(folder);
  // The menus run linked into tarn, in a child of their own; a menu program
  // named by TARNDECK_PROGRAM is started instead.
  options.menuProgram = Environment("TARNDECK_PROGRAM");
  if (options.menuProgram.empty()) {
    options.menuProgram = "tarndeck";
    options.linkedMenu = std::move(menu);
  }
  return RunTarn(options);
}

}  // namespace td
