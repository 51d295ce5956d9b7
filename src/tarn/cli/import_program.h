#pragma once
// tarn import runs in a program of its own, tarn-import, started in tarn's
// place: the archive library and all it pulls in are loaded by an import
// alone, never by the start of the menus. tarn-import is installed in
// libexec/tarndeck/ (from tarn's bin/) and built next to tarn; it runs the
// same command line with the import linked in.
#include <functional>
#include <string>
#include <vector>

namespace td {

// What carries out tarn import: the arguments after "import", and how a
// --program value ("" when none is given) becomes the program folder as tarn
// finds it. Answers the exit status. RunImportCommand (import_command.h)
// does it in this process.
using ImportCommand = int (*)(const std::vector<std::string>& arguments,
                              const std::function<std::string(const std::string&)>& programFolderOf);

// Starts tarn-import in this process's place with the arguments; it finds the
// program folder as this tarn would, from the same environment and working
// folder, so `programFolderOf` is not needed here. Returns only when it could
// not start it (1, with the reason on stderr).
int RunImportProgram(const std::vector<std::string>& arguments,
                     const std::function<std::string(const std::string&)>& programFolderOf);

}  // namespace td
