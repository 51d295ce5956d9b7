#pragma once
// What the demo installation holds, as data: its games with their patches,
// its add-ons, and the texts of its documents and stand-in programs.
#include <string>
#include <vector>

namespace td::demo {

struct Patch {
  std::string id;  // also the extension of its files
  std::string title;
  std::string extension;           // levels only: appended to the game's command
  std::vector<std::string> files;  // name parts: "vswap", "maphead", ...; none for the original
};

// The id of the first entry of every patch list, the game's own files.
inline const std::string kOriginalId = "000";

struct Game {
  std::string id;               // TARNDECK.CFG id
  std::string title;            // main menu title
  std::string name;             // short name in file texts
  std::string command;          // as in TARNDECK.CFG; the stand-in is its lower-case name
  std::string folder;           // below DIR/GAMES
  std::string dataId;           // extension of the game's own data files
  std::vector<Patch> graphics;  // each list starts with the original
  std::vector<Patch> levels;
  std::string activeGraphics;  // three characters
  std::string activeLevels;
};

struct Addon {
  std::string title;
  std::string author;
  std::string date;
  std::string command;
  std::string folder;  // below DIR/ADDONS
  std::string delay;   // two characters
};

struct Item {
  std::string id;
  std::string title;
};

struct Document {
  std::string name;
  std::string text;  // lines ending in "\n"; written with CR LF
};

const std::vector<Game>& Games();
const std::vector<Addon>& Addons();
// The main menu items after the games, in menu order (ADD, documents, MEN, END).
const std::vector<Item>& OtherItems();
// Every data file name part of a game.
const std::vector<std::string>& DataFiles();

// The main menu's documents (WOLF3D.FAQ, CHEAT.TXT, TIPS.TXT, TARNDEC1.TXT).
const std::vector<Document>& ProgramDocuments();
// README.<id> of a patch.
std::string PatchReadme(const Game& game, const Patch& patch, bool levels);
// README.TXT of an add-on.
std::string AddonReadme(const Addon& addon);
// The stand-in program: prints its name and arguments, the first line of each
// data file with `extension` in the current folder, then waits for Enter.
std::string StandInScript(const std::string& name, const std::string& title, const std::string& extension);

}  // namespace td::demo
