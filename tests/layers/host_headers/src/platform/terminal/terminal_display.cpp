// The terminal is where curses and the terminal modes live.
#include <curses.h>
#include <pty.h>
#include <term.h>
#include <termios.h>
