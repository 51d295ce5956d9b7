// The menu program's start drawing through curses itself.
#include <curses.h>
