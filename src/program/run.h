#pragma once
// Everything one run of the menu program holds: its state, the launcher's
// tables filled from the menu files, and the colours. A run is one object so
// that many whole runs can happen in one process (the tests do).
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "install/game_ids.h"
#include "platform/text/text.h"
#include "toolkit/toolkit.h"

namespace td {

using text::FixedText;
using text::RightTrimmed;

// Ends the run from anywhere inside the menus; main() catches it and exits 0.
struct EndOfRun {};

struct ColourSet {
  std::int16_t menuColour = 0;
  std::int16_t borderColour = 0;
  std::int16_t highlightColour = 0;
  std::int16_t borderType = 0;
  std::int16_t backgroundColour = 0;
};

struct MainMenuItem {
  std::string id = "   ";  // 3 characters
  std::string title = std::string(74, ' ');
};

struct GameSettings {
  std::string drive;  // 2 characters when set
  std::string path;
  std::string command;
};

// One row of the add-on, graphics or levels list; each list uses its fields.
struct MenuEntry {
  std::string id = "   ";                       // patches: 3 characters
  std::string title = std::string(74, ' ');     // 74 characters
  std::string command;                          // add-ons
  std::string path;                             // add-ons
  std::string drive = "  ";                     // add-ons: 2 characters
  std::string delay = "  ";                     // add-ons: 2 characters
  std::string extension;                        // levels
};

// A table of at most `capacity` rows with a count; rows beyond the count
// keep what an earlier read put there.
struct MenuList {
  explicit MenuList(int capacity) : rows(capacity) {}
  std::vector<MenuEntry> rows;
  int count = 0;
  int capacity() const { return static_cast<int>(rows.size()); }
  MenuEntry& at(int number) { return rows[number - 1]; }
  const MenuEntry& at(int number) const { return rows[number - 1]; }
};

constexpr int kMainMenuRows = 19;
constexpr int kListRows = 600;

using install::IsGameId;

struct RunState {
  std::int16_t mainSelection = 0;
  std::int16_t addonSelection = 0;
  std::int16_t mainItemCount = 0;
  std::int16_t gameMenuItem = 0;
  // The editor menu's entry last chosen; 1 on every entry into that menu.
  std::int16_t editorMenuEntry = 1;
  std::string currentId = "   ";
  std::string dataId = "   ";
  std::string startDrive;
  std::string startDirectory;
  std::string launchDrive;
  std::string launchPath;
  std::string launchCommand;
  std::string launchDelay = "  ";
  std::string mainMenuTitle;
  std::string browserDirectory;
  std::string browserProgram;
  std::string browserSwitches;
  std::string activeGraphicsId = "   ";
  std::string activeLevelsId = "   ";
  std::int16_t graphicsPosition = 0;
  std::int16_t levelsPosition = 0;
  // Set while the active patches do not match the lists; refuses to play.
  bool playRefused = false;
};

class Run;

// The menus of other subsystems the main menu and start-up open; an empty
// one is not available in this build.
struct SubMenus {
  std::function<void(Run&)> addonMenu;
  std::function<void(Run&)> gameMenu;
  std::function<void(Run&)> editorMenu;
  // The menu file editor on one of the sixteen menu files, named as the
  // editor menu names it ("TARNDECK.CFG", "GRAPHICS.WL6", ...).
  std::function<void(Run&, const std::string& fileName)> fileEditor;
};

class Run {
 public:
  explicit Run(Machine& machine) : machine(machine), toolkit(machine) {}
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  Machine& machine;
  Toolkit toolkit;
  RunState state;
  ColourSet colours;
  std::array<MainMenuItem, kMainMenuRows> mainMenu{};
  std::map<std::string, GameSettings> games;
  MenuList addons{kListRows};
  MenuList graphics{kListRows};
  MenuList levels{kListRows};
  SubMenus menus;

  TextConsole& console() { return machine.console; }
  TextScreen& screen() { return machine.screen; }
  // The first main-menu item with this id, or null.
  const MainMenuItem* firstMainItem(const std::string& id) const;
};

}  // namespace td
