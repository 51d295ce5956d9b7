// tarndeck: the menu program on its own (tarn runs the same linked in; see
// app/menu_program.h).
#include <string>
#include <vector>

#include "app/menu_program.h"

int main(int argc, char** argv) { return td::RunMenuProgram(std::vector<std::string>(argv, argv + argc)); }
