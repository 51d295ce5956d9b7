#pragma once
#include "program/run.h"

namespace td {

// The launcher's menus as the main menu and start-up open them.
SubMenus LauncherMenus();

}  // namespace td
