// A toolkit file that reads the terminal emulator's library.
#include <vterm.h>

#include <chrono>
