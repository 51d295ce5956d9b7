/*
 * Looks up a main-menu item by its id.
 */
#include "program/run.h"

namespace td {

const MainMenuItem* InstallationTables::firstMainItem(const std::string& id) const {
  // The second bound keeps a count larger than the table from reading past its end.
  for (int item = 1; item <= mainItemCount && item <= kMainMenuRows; ++item)
    if (mainMenu[item - 1].id == id) return &mainMenu[item - 1];
  return nullptr;
}

}  // namespace td
