// The colour editor writing curses colours itself.
#include "platform/terminal/terminal_colours.h"
