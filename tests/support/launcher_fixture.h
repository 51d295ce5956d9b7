#pragma once
// The whole program with the launcher menus and one game, WL6, whose folder
// is C:\GAMES\WOLF3D; the main menu opens on the game's item.
#include <string>
#include <vector>

#include "support/headless_program.h"

namespace td::test {

// A graphics or levels list line: id, title at column 5, command extension
// at column 80.
std::string PatchLine(const std::string& id, const std::string& title, const std::string& extension = "");
// An ADDON.CFG line of 256 characters: title, command, path (with its
// drive) and delay at their columns.
std::string AddonLine(const std::string& title, const std::string& command, const std::string& path,
                      const std::string& delay = "  ");

class LauncherProgram {
 public:
  static constexpr const char* kGameFolder = "GAMES/WOLF3D";
  static constexpr const char* kGameTitle = "Wolfenstein 3-D";

  // `gamePath` is the game's folder as TARNDECK.CFG names it; the browser
  // is C:\TD\LIST with the switch /S.
  explicit LauncherProgram(const std::string& gamePath = "C:\\GAMES\\WOLF3D");

  void writeGraphics(const std::vector<std::string>& lines) const;
  void writeLevels(const std::vector<std::string>& lines) const;
  // ACTIVE.WL6 in the game folder, as the program writes it.
  void writeActive(const std::string& graphicsId, const std::string& levelsId) const;
  std::string activeFile() const { return program.folder.read(std::string(kGameFolder) + "/ACTIVE.WL6"); }
  void writeGameFile(const std::string& name, const std::string& bytes = "x") const;

  // Enter on the game in the main menu, then `keys`. Answers true when the
  // run ended, false when it stopped waiting for more keys.
  bool fromMainMenu(const std::vector<KeyCode>& keys);
  // The run after a game was played: the flag file is MENUFLAG.WL6.
  bool afterPlaying(const std::vector<KeyCode>& keys);

  // The row (5 to 23) whose first item column is highlighted, 0 for none.
  int markedRow(int column = 4) const;
  // The marked game-menu item (1 to 5), 0 for none.
  int markedGameItem() const;
  // The text of the marked entry, without blanks around it; empty for none.
  std::string markedEntry() const;
  bool hasFlag(const std::string& name) const { return program.hasProgramFile(name); }

  HeadlessProgram program;

 private:
  bool run(const std::string& argument, const std::vector<KeyCode>& keys);
};

}  // namespace td::test
