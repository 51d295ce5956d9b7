// The menu program's main() builds the terminal and hands the machine down.
#include "platform/terminal/terminal_session.h"
#include "platform/terminal/terminal_signals.h"
