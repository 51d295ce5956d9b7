// A launcher file that opens a pseudo-terminal itself.
#include <pty.h>

#include <string>

#include "program/run.h"
