// A room that no rule names yet.
#include "install/games.h"
