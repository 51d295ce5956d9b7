// tarn: the command the user types. Everything is in the tarn library and
// the menu program, which tarn runs linked in; only the question whether
// there is a terminal to start the menus on is asked here, before anything
// in the program folder is touched.
#include <cstdio>
#include <string>
#include <vector>

#include "app/menu_program.h"
#include "platform/dos/file_size_limit.h"
#include "platform/process/terminal_modes.h"
#include "platform/terminal/terminal_check.h"
#include "platform/text/shown_text.h"
#include "tarn/cli/tarn_cli.h"

int main(int argc, char** argv) {
  // A file-size limit makes a write fail (the journal, an import, tarn's
  // own files) instead of ending tarn between two renames.
  td::file_size_limit::WriteErrorsInsteadOfSignal();
  // Before anything is said: a program killed in raw mode may have left
  // the terminal so.
  td::SetSaneTerminalModes();
  std::vector<std::string> arguments(argv + 1, argv + argc);
  if (td::StartsTheMenus(arguments)) {
    if (auto problem = td::TerminalProblem()) {
      std::fprintf(stderr, "tarn: %s\n", td::ShownName(*problem).c_str());
      return 1;
    }
  }
  return td::RunTarnCommandLine(arguments, td::RunImportProgram, td::RunMenuProgram);
}
