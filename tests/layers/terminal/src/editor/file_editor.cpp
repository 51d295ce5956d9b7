// An editor file that draws on the terminal display itself.
#include "platform/terminal/terminal_display.h"
