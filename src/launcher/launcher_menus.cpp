/*
 * Bundles the add-on and game menu functions for callers, without running either.
 */
#include "launcher/launcher_menus.h"

#include "launcher/addon_menu.h"
#include "launcher/game_menu.h"

namespace td {

SubMenus LauncherMenus() {
  SubMenus menus;
  menus.addonMenu = AddonMenu;
  menus.gameMenu = GameMenu;
  return menus;
}

}  // namespace td
