// The menu program's run calling the host itself.
#include <unistd.h>

#include <cstdio>

#include "editor/editor_menus.h"
#include "launcher/launcher_menus.h"
#include "platform/terminal/terminal_session.h"
#include "program/startup.h"
