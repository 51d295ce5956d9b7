#pragma once
#include <string>

#include "platform/machine.h"
#include "program/run.h"

namespace td {

// The hand-off argument that opens the main menu, and the ones that reopen
// the add-on menu or a game's menu: byte 255 followed by the name.
std::string HandOffFor(const std::string& menu);

// One whole run of the menu program: start-up, the menu the argument names,
// the main menu, and the end of the run. Answers exit code 0, or
// install::kTerminalGoneStatus when the keyboard's input ended: the run
// stops at the wait where it was, writes nothing more and leaves the flag
// file as it stands. `observer` (optional) sees every error the run raises.
int RunTarnDeck(Machine& machine, const std::string& argument, const SubMenus& menus,
                Toolkit::ErrorHandler observer = {});

// The argument as start-up reads it: leading blanks removed, a-z upper-cased.
std::string NormalisedArgument(const std::string& argument);

}  // namespace td
