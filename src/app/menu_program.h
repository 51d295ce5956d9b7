#pragma once
// The menu program: the whole of tarndeck's run, for its own main() and for
// tarn, which runs it linked in (in a forked child) to spare every start of
// the menus the loading of a second program.
#include <string>
#include <vector>

namespace td {

// `arguments` as a program's: its name first, then the hand-off argument.
// Answers the exit status.
int RunMenuProgram(const std::vector<std::string>& arguments);

}  // namespace td
