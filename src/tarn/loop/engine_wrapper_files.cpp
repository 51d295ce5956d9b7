/*
 * Turns each line of a game's engines file into a batch file in the engines folder. A parsed
 * choice becomes a command line, then the wrapper's text, which is compared with the file on disk
 * and written when it differs. Wrappers are named by their position in the engines file, so code
 * that maps a wrapper back to its engine must use the same list in the same order. An engine that
 * fails adds a line to the answer and the rest still get their turn.
 */
#include "tarn/loop/engine_wrapper_files.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "install/engine_wrappers.h"
#include "install/file_names.h"
#include "platform/dos/dos_errors.h"
#include "platform/dos/durable_files.h"
#include "platform/dos/file_replacement.h"
#include "platform/dos/host_folder.h"
#include "tarn/common/program_files.h"

namespace td {
namespace {

std::string ReadWhole(const std::string& folder, const std::string& name) {
  std::string contents;
  // A missing, unreadable or empty file all read as "", and anything partly read is dropped.
  return tarn_files::ReadFolderFile(folder, name, contents) ? contents : std::string();
}

// 0, or the DOS error of the step that failed.
int ReplaceWhole(const std::string& hostPath, const std::string& bytes) {
  file_replacement::Pending pending;
  int fd = -1;
  if (const int error = file_replacement::Begin(hostPath, pending, fd); error != 0) return error;
  // WriteAll answers an errno, unlike Begin and Commit, so this error alone is converted. The
  // replacement is abandoned rather than committed with part of its bytes.
  if (const int error = durable_files::WriteAll(fd, bytes); error != 0) {
    file_replacement::Abandon(fd, pending);
    return dos_error::FromErrno(error);
  }
  return file_replacement::Commit(fd, pending);
}

}  // namespace

std::vector<install::EngineChoice> GameEngines(const std::string& programFolder, const std::string& gameId) {
  return install::ParseEngines(ReadWhole(programFolder, install::EnginesFileName(gameId)));
}

std::string WrapperCommandLine(const DosDisk& disk, const install::EngineChoice& choice, const std::string& gameId) {
  std::string program;
  // Only a port's command is a host path to spell for DOS; for the other kinds `program` stays
  // empty and EngineCommandLine works from the choice itself.
  if (choice.kind != install::EngineKind::kCommand && !install::IsDosBox(choice.kind)) {
    program = disk.toDosPath(choice.command).value_or("");
    if (program.empty()) return {};
  }
  return install::EngineCommandLine(choice, gameId, program);
}

std::vector<std::string> WriteEngineWrappers(const std::string& programFolder, const DosDisk& disk,
                                             const std::string& gameId) {
  const std::vector<install::EngineChoice> engines = GameEngines(programFolder, gameId);
  // Leaves before the folder is made, so a game without engines creates nothing.
  if (engines.empty()) return {};
  const std::string folder =
      host_folder::Join(programFolder, host_folder::FindEntry(programFolder, install::kEnginesFolder));
  std::error_code error;
  // A folder that is already there sets no error, so this can run before every launch.
  std::filesystem::create_directory(folder, error);
  if (error) return {"cannot make the folder " + folder + " for the engines' wrappers: " + error.message()};
  std::vector<std::string> problems;
  for (std::size_t position = 0; position < engines.size(); ++position) {
    // The position counts skipped engines too: if the second of three lies on no drive, the third
    // still gets the name for position 2.
    const std::string name = install::WrapperFileName(gameId, position);
    const std::string line = WrapperCommandLine(disk, engines[position], gameId);
    if (line.empty()) {
      problems.push_back("the engine " + engines[position].command + " lies on no DOS drive (see TARNDECK_DRIVES)");
      continue;
    }
    const std::string bytes = install::WrapperText(line);
    // The write below goes to the entry found here, so an existing wrapper is replaced under its
    // own spelling.
    const std::string entry = host_folder::FindEntry(folder, name);
    if (ReadWhole(folder, name) == bytes) continue;
    if (const int failed = ReplaceWhole(host_folder::Join(folder, entry), bytes); failed != 0)
      problems.push_back("cannot write " + entry + " in " + folder + " (DOS error " + std::to_string(failed) + ")");
  }
  return problems;
}

}  // namespace td
