// tarn: the command the user types. Everything is in the tarn library.
#include <string>
#include <vector>

#include "tarn/tarn_cli.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  return td::RunTarnCommandLine(arguments);
}
