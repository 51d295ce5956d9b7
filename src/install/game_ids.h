#pragma once
// The games an installation knows, and the ids of TARNDECK.CFG lines and
// main-menu items that are not games.
#include <array>
#include <string>
#include <string_view>

#include "install/games.h"

namespace td::install {

// Each game has a menu, a graphics and a levels list, and launch settings:
// the ids of the games table, in its order.
inline constexpr auto kGameIds = [] {
  std::array<std::string_view, std::size(kGames)> ids{};
  for (std::size_t at = 0; at < ids.size(); ++at) ids[at] = kGames[at].id;
  return ids;
}();
bool IsGameId(std::string_view id);
// The extension of a game's own data files (the games table's dataId): the
// shareware v1.0 edition (WL0) keeps its data under WL1; every other game
// under its own id. Any other id answers itself.
std::string DataIdOf(const std::string& gameId);

// TARNDECK.CFG lines that are no menu item.
inline const std::string kBrowserLineId = "TXT";  // the text browser's settings
inline const std::string kTitleLineId = "BAT";    // the main menu's title
inline const std::string kCommentLineId = "REM";
// Main-menu items with an action of their own besides the games.
inline const std::string kAddonItemId = "ADD";
inline const std::string kEditorItemId = "MEN";
inline const std::string kEndItemId = "END";
// Their titles in a new installation.
inline const std::string kEditorItemTitle = "Edit menus and colours";
inline const std::string kEndItemTitle = "Exit TarnDeck";
// Main-menu items that open a document of the program folder in the text
// browser: the FAQ, the tips, the cheat codes and TD1 to TD9.
inline constexpr std::array<std::string_view, 12> kDocumentItemIds = {"FAQ", "TIP", "CHT", "TD1", "TD2", "TD3",
                                                                      "TD4", "TD5", "TD6", "TD7", "TD8", "TD9"};
bool IsDocumentItemId(std::string_view id);

}  // namespace td::install
