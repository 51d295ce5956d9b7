/*
 * Holds what a demo installation is made of: games with their patches, add-ons, menu items,
 * documents, and the shell scripts that stand in for the programs. Nothing is written to disk
 * here. The tables are built on first use and handed out by reference, while readmes and scripts
 * are put together anew for each call. Titles, commands and data IDs come from the install
 * library's games table, so the demo agrees with it. A patch ID serves both as list entry and as
 * file extension, and the texts repeat names from the tables, so the two have to change together.
 */
#include "tarn/demo/demo_content.h"

#include "install/game_ids.h"
#include "install/games.h"

namespace td::demo {

namespace {

// Base names only; the patch ID is added as extension, as in vswap.A01. These six and the two of
// kLevelFiles make up the eight of DataFiles(), so a full graphics patch and a levels patch
// together cover every data file. A name added to one list belongs in the other too.
const std::vector<std::string> kAllGraphics = {"vswap", "vgahead", "vgagraph", "vgadict", "audiohed", "audiot"};
// A patch with this list leaves the other five graphics and sound files to the game itself.
const std::vector<std::string> kWallsOnly = {"vswap"};
const std::vector<std::string> kLevelFiles = {"maphead", "gamemaps"};

// First in every list: the game's own files. No file carries its id, so
// the launch script swaps nothing in for it.
const Patch kOriginalGraphics = {kOriginalId, "Original graphics", "", {}};
const Patch kOriginalLevels = {kOriginalId, "Original levels", "", {}};

// A game's main-menu title and command on the shelf are its name and its
// usual program in the games table.
std::string TitleOf(std::string_view id) { return std::string(install::GameById(id)->title); }
// As in TitleOf, the ID must be one the games table knows, since the result of GameById is used
// without a test; here the game must also have at least one program, because front() needs one.
// The first program listed is the one taken.
std::string CommandOf(std::string_view id) {
  return std::string(install::CommandOf(install::GameById(id)->programs.front()));
}

// The text names its own file, WOLF3D.FAQ, so it has to agree with the name given in
// ProgramDocuments().
const char* const kFaq =
    "Wolfenstein 3-D and Spear of Destiny: questions and answers\n"
    "===========================================================\n"
    "\n"
    "This is the demo shelf's own short FAQ. Replace WOLF3D.FAQ in the program\n"
    "folder with a real one when you set up your own games.\n"
    "\n"
    "Q: Which editions does TarnDeck know?\n"
    "A: Wolfenstein 3-D registered v1.4 (files *.WL6), shareware v1.4 (*.WL1),\n"
    "   shareware v1.0 (menu id WL0, files *.WL1), Spear of Destiny (*.SOD), its\n"
    "   demo (*.SDM), Blake Stone (*.BS6) and Planet Strike (*.VSI).\n"
    "\n"
    "Q: What is a graphics patch, what is a levels patch?\n"
    "A: Replacement data files in the game's own folder, named like the game's\n"
    "   files but with the patch id as extension: VSWAP.A01, GAMEMAPS.B01 and so\n"
    "   on. A graphics patch replaces VSWAP, the VGA* files and the AUD* files;\n"
    "   a levels patch replaces MAPHEAD and GAMEMAPS (and MAPTEMP).\n"
    "\n"
    "Q: Are the game's own files changed when I play a patch?\n"
    "A: Only renamed. While the game runs, the game's files carry the extension\n"
    "   ORG and the patch's files the game's extension; when the game ends every\n"
    "   file gets its own name back.\n"
    "\n"
    "Q: The game crashed (or the window closed) while a patch was in place.\n"
    "A: Start tarn again. It sees the interrupted launch and puts the files back\n"
    "   before the menu opens.\n";

const char* const kCheats =
    "Cheat codes\n"
    "===========\n"
    "\n"
    "Wolfenstein 3-D and Spear of Destiny (the real games, not the demo's\n"
    "stand-ins):\n"
    "\n"
    "  M + L + I (held together)   full health, ammunition, keys and weapons;\n"
    "                              the score goes back to zero\n"
    "  B + A + T                   a short message from the authors\n"
    "\n"
    "Debug keys: start the game with the switch -goobers (v1.4; -debugmode in\n"
    "some editions), then hold Tab or Left Shift + Alt + Backspace and press:\n"
    "\n"
    "  G   god mode on or off\n"
    "  W   warp to another floor\n"
    "  I   free items\n"
    "  N   walk through walls\n"
    "\n"
    "In TarnDeck a levels patch can add such switches to the game's command:\n"
    "edit the patch's command extension in the levels list.\n";

// Keys and menu wording are repeated here by hand; when the menus change, this text has to follow.
const char* const kTips =
    "Tips for TarnDeck\n"
    "=================\n"
    "\n"
    "- Enter or Space chooses, Esc goes back, F1 and F2 show the keys of the\n"
    "  menu you are in.\n"
    "- In a game's menu, pick a graphics patch and a levels patch, then choose\n"
    "  \"Play the game\". The patches stay active until you pick others.\n"
    "- In the patch and add-on lists, F (or Alt-S) finds a title, A (or F3)\n"
    "  finds the next one, ? shows the highlighted entry's documents.\n"
    "- S opens a shell in the folder of the menu you are in; type exit to come\n"
    "  back.\n"
    "- \"Edit menus and colours\" changes every menu file and the screen colours;\n"
    "  nothing is written until you choose to save.\n";

// The walk-through leans on the tables below: three games, two add-ons, A01 and B01 active for
// WL6, and "Brick walls only" replacing VSWAP alone. Changing one of those entries makes a step
// here untrue.
const char* const kAbout =
    "About this demo\n"
    "===============\n"
    "\n"
    "This shelf was written by tarn --make-demo. Next to the program folder\n"
    "TARNDECK it holds GAMES (three games) and ADDONS (two stand-alone add-ons).\n"
    "None of them is a real game: each is a small script that shows its command\n"
    "line and the data files it finds, then waits for Enter.\n"
    "\n"
    "Try this:\n"
    "\n"
    "1. Choose \"Wolfenstein 3-D (registered v1.4)\". The status rows show the\n"
    "   active patches A01 and B01.\n"
    "2. Choose \"Play the game\". The stand-in lists vswap.wl6, gamemaps.wl6 and\n"
    "   the others: their first lines name the patches, because the patch files\n"
    "   were renamed into place. Press Enter.\n"
    "3. You are back in the game's menu and the game's own files are back too.\n"
    "   Pick \"Brick walls only\" in the graphics list and play again: now only\n"
    "   VSWAP is the patch's. \"Original graphics\" and \"Original levels\" at\n"
    "   the top of the lists bring back the game as it came.\n"
    "4. \"Stand-alone add-ons\" starts programs in their own folders; \"Operation\n"
    "   Stand-in\" keeps its last screen for one second.\n"
    "\n"
    "Set TARNDECK_DEMO_NOWAIT=1 to make the stand-ins end at once.\n"
    "To make your own shelf, point the menus at your games with \"Edit menus and\n"
    "colours\", or write the menu files by hand: their columns are fixed.\n";

}  // namespace

// The table copies the lists and original entries above, which are set up when the program starts,
// so it must not be asked for from another file's static initialiser. In each game the original
// entry comes first in both lists, and the last two values are IDs out of those lists. Apart from
// the original entry no patch ID appears twice, even across games: WL6 uses A and B, WL1 uses E
// and F, SOD uses C and D.
const std::vector<Game>& Games() {
  static const std::vector<Game> kGames = {
      {"WL6",
       TitleOf("WL6"),
       "Wolfenstein 3-D",
       CommandOf("WL6"),
       "WOLF3D",
       install::DataIdOf("WL6"),
       {kOriginalGraphics, {"A01", "Blue stone castle", "", kAllGraphics}, {"A02", "Brick walls only", "", kWallsOnly}},
       {kOriginalLevels,
        {"B01", "Castle of shadows", "", kLevelFiles},
        {"B02", "Episode two remix", "-episode 2", kLevelFiles}},
       "A01",
       "B01"},
      {"WL1",
       TitleOf("WL1"),
       "Wolfenstein 3-D shareware",
       CommandOf("WL1"),
       "WOLF3DSW",
       install::DataIdOf("WL1"),
       {kOriginalGraphics, {"E01", "Sharper walls", "", kWallsOnly}},
       {kOriginalLevels, {"F01", "Shareware bonus floors", "", kLevelFiles}},
       "E01",
       "F01"},
      {"SOD",
       TitleOf("SOD"),
       "Spear of Destiny",
       CommandOf("SOD"),
       "SPEAR",
       install::DataIdOf("SOD"),
       {kOriginalGraphics, {"C01", "Night sky", "", kAllGraphics}, {"C02", "Marble halls", "", kWallsOnly}},
       {kOriginalLevels,
        {"D01", "Return to the castle", "", kLevelFiles},
        {"D02", "Deep vaults (hard)", "-skill 3", kLevelFiles}},
       "C01",
       "D01"},
  };
  return kGames;
}

// The upper-case words keep to the eight characters of a DOS name, which is why OPERATION loses
// its last letter. The last value is two characters wide in both entries, either a number set to
// the right or blanks; a new entry should keep that width.
const std::vector<Addon>& Addons() {
  static const std::vector<Addon> kAddons = {
      {"Operation Stand-in", "Demo Team", "03/1995", "OPERATIO", "OPERATIO", " 1"},
      {"Castle Placeholder", "A. N. Author", "11/1996", "CASTLE", "CASTLE", "  "},
  };
  return kAddons;
}

// Every ID has three characters, like the game IDs. The titles of FAQ, CHT, TIP and TD1 belong to
// the four texts of ProgramDocuments(), so an item and its text should be added or dropped
// together.
const std::vector<Item>& OtherItems() {
  static const std::vector<Item> kItems = {
      {"ADD", "Stand-alone add-ons"}, {"FAQ", "Questions and answers"},  {"CHT", "Cheat codes"},   {"TIP", "Tips"},
      {"TD1", "About this demo"},     {"MEN", "Edit menus and colours"}, {"END", "Exit TarnDeck"},
  };
  return kItems;
}

const std::vector<std::string>& DataFiles() {
  static const std::vector<std::string> kFiles = {"vswap",    "vgahead", "vgagraph", "vgadict",
                                                  "audiohed", "audiot",  "maphead",  "gamemaps"};
  return kFiles;
}

// The names keep to the eight and three characters of DOS file names; TARNDEC1.TXT uses them in
// full.
const std::vector<Document>& ProgramDocuments() {
  static const std::vector<Document> kDocuments = {
      {"WOLF3D.FAQ", kFaq}, {"CHEAT.TXT", kCheats}, {"TIPS.TXT", kTips}, {"TARNDEC1.TXT", kAbout}};
  return kDocuments;
}

// Meant for patches that bring files: for an original entry, whose file list is empty, the
// "Files:" line would name nothing.
std::string PatchReadme(const Game& game, const Patch& patch, bool levels) {
  std::string files;
  // The separator goes in front of every name but the first, so none is left over at the end: D02
  // gives "maphead.D02, gamemaps.D02".
  for (const std::string& file : patch.files) files += (files.empty() ? "" : ", ") + file + "." + patch.id;
  // The underline has one = for each byte of the title, so "Night sky" gets nine. That fits as
  // long as titles are plain ASCII.
  std::string text = patch.title + "\n" + std::string(patch.title.size(), '=') + "\n\n" +
                     (levels ? "A levels patch" : "A graphics patch") + " for " + game.name +
                     " (a TarnDeck demo stand-in).\n\nFiles: " + files + "\n";
  // For B02 this adds "The game is started with -episode 2 for these levels." The wording suits
  // levels only, which holds because no graphics patch in Games() has an extension.
  if (!patch.extension.empty()) text += "The game is started with " + patch.extension + " for these levels.\n";
  return text + "\nMake it active in the " + std::string(levels ? "levels" : "graphics") +
         " list of the game's menu, then play.\n";
}

// The date is text and is printed as it stands, as in "By Demo Team, 03/1995."
std::string AddonReadme(const Addon& addon) {
  return addon.title + "\n" + std::string(addon.title.size(), '=') + "\n\nBy " + addon.author + ", " + addon.date +
         ". A stand-alone add-on of the TarnDeck demo: the program\n" +
         "in this folder stands in for it and shows the data files it finds.\n";
}

// The three values go into the script as they are. Name and title end up between single quotes, so
// they must hold no apostrophe, and the title also stands in a comment line, so it must hold no
// line break. The extension becomes part of an unquoted file pattern and should be plain letters
// and digits, in the same case as the data files: *.wl6 does not find VSWAP.WL6 on Linux.
std::string StandInScript(const std::string& name, const std::string& title, const std::string& extension) {
  // When no file matches, the shell leaves the pattern itself in $file; the -f test skips it,
  // found stays 0 and "(none)" is printed. Otherwise each file is shown with its first line, which
  // is how a swapped-in patch can be recognised. The "|| true" after read keeps the end of input,
  // as when no terminal is there, from giving the script a failing exit status.
  return "#!/bin/sh\n"
         "# TarnDeck demo: stands in for " +
         title +
         ".\n"
         "# Shows its command line and the data files it would load from the\n"
         "# current folder, then waits for Enter (TARNDECK_DEMO_NOWAIT=1: no wait).\n"
         "echo '" +
         name + ": stand-in for " + title +
         "'\n"
         "echo \"Arguments: $*\"\n"
         "echo \"Data files (*." +
         extension +
         ") in $(pwd):\"\n"
         "found=0\n"
         "for file in *." +
         extension +
         "; do\n"
         "  [ -f \"$file\" ] || continue\n"
         "  found=1\n"
         "  printf '  %-14s %s\\n' \"$file\" \"$(head -n 1 \"$file\")\"\n"
         "done\n"
         "[ \"$found\" = 1 ] || echo '  (none)'\n"
         "if [ \"${TARNDECK_DEMO_NOWAIT:-}\" != 1 ]; then\n"
         "  echo 'Press Enter to quit the game.'\n"
         "  read reply || true\n"
         "fi\n";
}

}  // namespace td::demo
