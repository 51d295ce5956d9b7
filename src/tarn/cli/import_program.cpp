/*
 * Replaces the running tarn with the import program, handing on the arguments unchanged; control
 * comes back here only when that start has failed.
 */
#include "tarn/cli/import_program.h"

#include <cstdio>

#include "platform/process/executables.h"
#include "platform/text/shown_text.h"

namespace td {

int RunImportProgram(const std::vector<std::string>& arguments, const std::function<std::string(const std::string&)>&) {
  std::vector<std::string> argv = {executables::Companion(TARNDECK_IMPORT_FROM_TARN, "tarn-import")};
  // argv[0] is the program's own path by convention, so the user's arguments begin at argv[1].
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  // Whatever tarn has buffered goes out before another program writes.
  std::fflush(nullptr);
  const std::string reason = executables::ReplaceProcess(argv);
  std::fprintf(stderr, "tarn: cannot start its import program %s: %s\n", ShownName(argv[0]).c_str(),
               ShownName(reason).c_str());
  return 1;
}

}  // namespace td
