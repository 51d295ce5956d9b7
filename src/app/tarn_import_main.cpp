// tarn-import: tarn import in a program of its own, which tarn starts in its
// place (tarn/cli/import_program.h), so that only an import loads the
// archive library. It takes what follows "import" on tarn's command line and
// runs that command line with the import linked in.
#include <string>
#include <vector>

#include "platform/dos/file_size_limit.h"
#include "tarn/cli/tarn_cli.h"
#include "tarn/import/import_command.h"

int main(int argc, char** argv) {
  // As in tarn: a file-size limit makes a copy fail instead of ending the
  // import between two writes it would have taken back.
  td::file_size_limit::WriteErrorsInsteadOfSignal();
  std::vector<std::string> arguments = {"import"};
  arguments.insert(arguments.end(), argv + 1, argv + argc);
  return td::RunTarnCommandLine(arguments, td::RunImportCommand);
}
