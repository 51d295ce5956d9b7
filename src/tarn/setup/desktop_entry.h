#pragma once
// The text of a desktop entry that plays a game with chosen patches from a
// desktop's menu, in a terminal, and how tarn knows its own entries again.
// The Exec line follows freedesktop.org's desktop-entry rules for Exec
// arguments (reserved characters quoted, "%" doubled) and then its rules
// for string values, so a desktop reading it back gets exactly the argv.
#include <optional>
#include <string>
#include <vector>

namespace td::setup {

struct DesktopEntry {
  std::string gameId;         // upper case
  std::string title;          // the game's title from TARNDECK.CFG
  std::string graphics;       // upper case; empty: the game's active one
  std::string levels;         // upper case; empty: the game's active one
  std::string programFolder;  // absolute host folder
  std::string tarn;           // absolute path of the tarn to run
};

// "tarndeck-wl6-c01-c02.desktop"; "active" stands for a patch not given.
// A `number` from 2 on tells apart the entries of the same game and patches
// in other program folders: "tarndeck-wl6-c01-c02-2.desktop".
std::string DesktopEntryFileName(const DesktopEntry& entry, int number = 1);

// tarn play GAME [--graphics ID] [--levels ID] --program DIR, as an argv.
std::vector<std::string> PlayArguments(const DesktopEntry& entry);

// An argv as the value of an Exec key.
std::string ExecValue(const std::vector<std::string>& argv);

// Any text as a string value: backslash escaped, a leading blank as \s.
std::string EscapedString(const std::string& text);

// Why a text cannot stand in a desktop entry (a control character, bytes
// that are not UTF-8), or "" when it can.
std::string UnfitText(const std::string& text);

// The whole entry, lines ending in LF.
std::string DesktopEntryText(const DesktopEntry& entry);

// Whether an entry's text is one of tarn's for the game of the program
// folder that names the patch, as graphics or as levels.
bool EntryNamesPatch(const std::string& text, const std::string& programFolder, const std::string& gameId,
                     const std::string& patchId);

// The program folder an entry of tarn's plays a game of, as its text
// gives it; nothing for a text that is no entry of tarn's.
std::optional<std::string> EntryProgramFolder(const std::string& text);

}  // namespace td::setup
