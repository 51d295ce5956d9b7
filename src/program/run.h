#pragma once
// Everything one run of the menu program holds, in parts with one owner
// each: the screen, the installation tables read from the menu files, the
// menu positions, the start folder and the launcher's state. A run is one
// object so that many whole runs can happen in one process (the tests do);
// its parts are named members, so a use says which part it reads.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "install/game_ids.h"
#include "platform/text/text.h"
#include "toolkit/run_screen.h"
#include "toolkit/toolkit.h"

namespace td {

using text::FixedText;
using text::RightTrimmed;

// Ends the run from anywhere inside the menus; main() catches it and exits 0.
struct EndOfRun {};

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
  std::string id = "   ";                    // patches: 3 characters
  std::string title = std::string(74, ' ');  // 74 characters
  std::string command;                       // add-ons
  std::string path;                          // add-ons
  std::string drive = "  ";                  // add-ons: 2 characters
  std::string delay = "  ";                  // add-ons: 2 characters
  std::string extension;                     // levels
};

// A table of at most `capacity` rows with a count; rows beyond the count
// keep what an earlier read put there. Rows are made when first written: a
// start builds three of these, and 600 blank rows each cost a fresh process
// about a third of a millisecond. A row never written reads as a blank one.
class MenuList {
 public:
  explicit MenuList(int capacity) : capacity_(capacity) {}
  int count = 0;
  int capacity() const { return capacity_; }
  MenuEntry& at(int number) {
    // Room for all of them at once, so that a row, once made, never moves.
    if (rows_.capacity() < static_cast<std::size_t>(capacity_)) rows_.reserve(capacity_);
    if (number > static_cast<int>(rows_.size())) rows_.resize(number);
    return rows_[number - 1];
  }
  const MenuEntry& at(int number) const {
    static const MenuEntry kBlank;
    return number <= static_cast<int>(rows_.size()) ? rows_[number - 1] : kBlank;
  }

 private:
  int capacity_;
  std::vector<MenuEntry> rows_;
};

constexpr int kMainMenuRows = 19;
constexpr int kListRows = 600;

using install::IsGameId;

// The document browser of TARNDECK.CFG's browser line.
struct BrowserSettings {
  std::string directory;  // ends with a backslash when set
  std::string program;
  std::string switches;
};

// What the menu files install: TARNDECK.CFG's items, title, browser and game
// settings, and the lists of the add-on menu or of the current game.
struct InstallationTables {
  std::array<MainMenuItem, kMainMenuRows> mainMenu{};
  std::int16_t mainItemCount = 0;
  std::string mainMenuTitle;
  BrowserSettings browser;
  std::map<std::string, GameSettings> games;
  MenuList addons{kListRows};
  MenuList graphics{kListRows};
  MenuList levels{kListRows};

  // The first main-menu item with this id, or null.
  const MainMenuItem* firstMainItem(const std::string& id) const;
};

// Where each menu's highlight stands between visits; the main and add-on
// positions also between runs, in the flag file.
struct MenuPositions {
  // The game menu's highlight on its "Play the game" entry, wherever the
  // menu's table puts it: where the menu comes back after a game.
  static constexpr std::int16_t kGameMenuOnPlay = -1;

  std::int16_t mainSelection = 0;
  std::int16_t addonSelection = 0;
  std::int16_t gameMenuItem = 0;
  std::int16_t graphicsPosition = 0;
  std::int16_t levelsPosition = 0;
};

// The drive and folder the program was started in: the menus go back there,
// and both launch scripts end there.
struct StartFolder {
  std::string startDrive;  // "C:"
  std::string startDirectory;
};

// What the launcher serves: the add-on menu or the game whose menu is open,
// how to start it, and the game's active patches.
struct LaunchState {
  std::string currentId = "   ";
  std::string dataId = "   ";
  std::string launchDrive;
  std::string launchPath;
  std::string launchCommand;
  std::string launchDelay = "  ";
  std::string activeGraphicsId = "   ";
  std::string activeLevelsId = "   ";
};

struct Run;

// The menus of other subsystems the main menu and start-up open; an empty
// one is not available in this build.
struct SubMenus {
  std::function<void(Run&)> addonMenu;
  std::function<void(Run&)> gameMenu;
  // A game played from the command line, with no menu: the graphics and
  // levels ids to make active (blank: keep ACTIVE.'s); a dry run leaves
  // ACTIVE. as it is.
  // The engine is the place of one in the game's engines file (0: the
  // first, the game line's command).
  std::function<void(Run&, const std::string& graphicsId, const std::string& levelsId, bool dryRun,
                     std::size_t enginePosition)>
      play;
  std::function<void(Run&)> editorMenu;
  // The menu file editor on one of the sixteen menu files, named as the
  // editor menu names it ("TARNDECK.CFG", "GRAPHICS.WL6", ...).
  std::function<void(Run&, const std::string& fileName)> fileEditor;
};

// The whole run: its parts by name, passed whole to a menu that uses
// several of them (`run.tables.addons`, `run.launch.launchPath`); a function
// that uses one part takes only that part.
struct Run {
  explicit Run(Machine& machine) : screen(machine) {}
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  RunScreen screen;
  InstallationTables tables;
  MenuPositions positions;
  StartFolder start;
  LaunchState launch;
  SubMenus menus;
};

}  // namespace td
