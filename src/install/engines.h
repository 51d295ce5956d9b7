#pragma once
// The engines table: every kind of program a game of the installation can
// be played in, with how it is found, which games it plays, how a patch
// reaches it and where it keeps what it writes. A game may have several
// engines (its engines file, one per line, the first the one "Play the
// game" uses); a game without one plays its menu line's command, as ever.
//
// Two ways bring a patch to an engine. The rename swap renames the patch's
// files to the game's own names in the game folder for the play and back
// after it (the launch script's ren lines): DOS programs under DOSBox 0.74,
// Wolf4SDL, any command. An engine that takes files by argument gets them
// from a stage instead: a folder outside the game's with the game's files
// and, under the game's names, the patch's (links, else copies); the game
// folder is never touched and the stage is removed after the play.
#include <span>
#include <string_view>

namespace td::install {

enum class EngineKind { kDosBox, kDosBoxStaging, kDosBoxX, kEcWolf, kLzWolf, kBStone, kWolf4Sdl, kCommand };

enum class PatchDelivery {
  kRenameSwap,  // the patch's files take the game's names in the game folder
  kByArgument,  // the engine is given a stage of the game's and the patch's files
};

struct EngineArgument {
  std::string_view gameId;    // the menu id of a game it plays
  std::string_view selector;  // the arguments that pick that game ("--data wl6", "--aog")
};

struct Engine {
  EngineKind kind;
  std::string_view name;   // as `--engine` and the engines file spell it: "ecwolf"
  std::string_view title;  // as the menus show it: "ECWolf"
  // Program names looked up on PATH, preferred first; empty for "a command"
  // (its command line is the player's) and for DOSBox (the DOS runner's).
  std::span<const std::string_view> programs;
  // The environment variable that names the program instead of PATH.
  std::string_view setting;
  // The games it plays and what picks each; empty: any game.
  std::span<const EngineArgument> games;
  PatchDelivery delivery;
  // Where it keeps saved games and settings when told (a folder per game
  // and levels ID under TarnDeck's data folder): the option that names it,
  // "" when it takes none (then its saves stay where it writes them).
  std::string_view saveOption;
  // The option that names its settings file, and that file's name in the
  // saves folder, so that what it keeps for one game stays with that game
  // and never reaches the player's own settings; "" when it takes none.
  std::string_view configOption{};
  std::string_view configFile{};
};

inline constexpr std::string_view kDosBoxStagingPrograms[] = {"dosbox-staging"};
inline constexpr std::string_view kDosBoxXPrograms[] = {"dosbox-x"};
inline constexpr std::string_view kEcWolfPrograms[] = {"ecwolf"};
inline constexpr std::string_view kLzWolfPrograms[] = {"lzwolf"};
inline constexpr std::string_view kBStonePrograms[] = {"bstone"};
// Wolf4SDL is built once per edition; the usual names of its builds.
inline constexpr std::string_view kWolf4SdlPrograms[] = {"wolf4sdl", "wolf4sdl-wl6", "wolf4sdl-sod"};

inline constexpr EngineArgument kEcWolfGames[] = {
    {"WL6", "--data wl6"},
    {"WL1", "--data wl1"},
    {"SOD", "--data sod"},
    {"SDM", "--data sdm"},
};
inline constexpr EngineArgument kBStoneGames[] = {
    {"BS6", "--aog"},
    {"VSI", "--ps"},
};
inline constexpr EngineArgument kWolf4SdlGames[] = {
    {"WL6", ""},
    {"WL1", ""},
    {"SOD", ""},
    {"SDM", ""},
};

inline constexpr Engine kEngines[] = {
    {EngineKind::kDosBox, "dosbox", "DOSBox", {}, "TARNDECK_DOS_RUNNER", {}, PatchDelivery::kRenameSwap, ""},
    // A DOSBox with an overlay mount plays from a stage as C: with the save
    // folder mounted over it, so the game's writes land there; add-game
    // records which one it found (a "dosbox" line is Debian's 0.74, or one
    // written before these were told apart, and keeps the rename swap).
    {EngineKind::kDosBoxStaging,
     "dosbox-staging",
     "DOSBox Staging",
     kDosBoxStagingPrograms,
     "",
     {},
     PatchDelivery::kByArgument,
     ""},
    {EngineKind::kDosBoxX, "dosbox-x", "DOSBox-X", kDosBoxXPrograms, "", {}, PatchDelivery::kByArgument, ""},
    {EngineKind::kEcWolf, "ecwolf", "ECWolf", kEcWolfPrograms, "TARNDECK_ECWOLF", kEcWolfGames,
     PatchDelivery::kByArgument, "--savedir", "--config", "ecwolf.cfg"},
    {EngineKind::kLzWolf, "lzwolf", "LZWolf", kLzWolfPrograms, "TARNDECK_LZWOLF", kEcWolfGames,
     PatchDelivery::kByArgument, "--savedir", "--config", "lzwolf.cfg"},
    {EngineKind::kBStone, "bstone", "BStone", kBStonePrograms, "TARNDECK_BSTONE", kBStoneGames,
     PatchDelivery::kByArgument, "--profile_dir"},
    {EngineKind::kWolf4Sdl, "wolf4sdl", "Wolf4SDL", kWolf4SdlPrograms, "TARNDECK_WOLF4SDL", kWolf4SdlGames,
     PatchDelivery::kRenameSwap, "--configdir"},
    {EngineKind::kCommand, "command", "a command", {}, "", {}, PatchDelivery::kRenameSwap, ""},
};

// Whether the engine is a DOSBox: its command is the DOS program's command
// line and it may have settings of the game's own.
bool IsDosBox(EngineKind kind);

// The engine of this name (as `--engine` spells it, any case); null for none.
const Engine* EngineByName(std::string_view name);
const Engine& EngineOfKind(EngineKind kind);
// Whether the engine plays the game of this menu id.
bool PlaysGame(const Engine& engine, std::string_view gameId);
// The arguments that pick the game ("--data wl6"); empty when none do.
std::string_view GameSelector(const Engine& engine, std::string_view gameId);

}  // namespace td::install
