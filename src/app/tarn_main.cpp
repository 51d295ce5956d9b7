// tarn: the command the user types. Everything is in the tarn library; only
// the question whether there is a terminal to start the menus on is asked
// here, before anything in the program folder is touched.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/terminal/terminal_check.h"
#include "tarn/tarn_cli.h"

namespace {

// An option (--help, --version, --make-demo, or a mistyped one) is answered
// without the menus, so also in a pipe; a bare "-" is a folder name.
bool StartsTheMenus(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments)
    if (argument.size() > 1 && argument[0] == '-') return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  if (StartsTheMenus(arguments)) {
    if (auto problem = td::TerminalProblem()) {
      std::fprintf(stderr, "tarn: %s\n", problem->c_str());
      return 1;
    }
  }
  return td::RunTarnCommandLine(arguments);
}
