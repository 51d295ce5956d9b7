#pragma once
// The command line of tarn: tarn [DIR] starts TarnDeck in the program
// folder DIR (else as setup/program_home.h finds it); the subcommands set
// up, check and import into an installation. Each command, with its usage
// and options, is a row of the command table (command_table.h).
// The menus are those linked into tarn (`menu` below), run in a child
// process of their own; $TARNDECK_PROGRAM names a menu program to start
// instead. Without either, tarndeck is looked for on PATH.
#include <string>
#include <vector>

#include "platform/interpreter/process_runner.h"
#include "tarn/cli/import_program.h"

namespace td {

// `arguments` without the program name; answers the exit status
// (2 for a command line tarn does not understand). `import` carries out
// tarn import: tarn's own import program unless told otherwise. `menu` is
// the menu program linked in, if any.
int RunTarnCommandLine(const std::vector<std::string>& arguments, ImportCommand import = RunImportProgram,
                       LinkedMain menu = nullptr);

// Whether the command line starts the menus, which need a terminal. The
// subcommands (check, import, init, add-game, scan, remove) and every option (--help, --version,
// --make-demo, or a mistyped one) are answered without them, so also in a
// pipe; a bare "-" is a folder name.
bool StartsTheMenus(const std::vector<std::string>& arguments);

// The usage text, lines ending in "\n".
std::string TarnUsage();

}  // namespace td
