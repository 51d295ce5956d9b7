/*
 * Asks isatty() about descriptor 0 and reads nothing from it.
 */
#include "platform/process/terminal_question.h"

#include <unistd.h>

namespace td {

bool StandardInputIsTerminal() { return isatty(STDIN_FILENO) != 0; }

}  // namespace td
