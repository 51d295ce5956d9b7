#include "e2e/pty_keys.h"

#include <map>
#include <tuple>
#include <vector>

namespace td::test {
namespace {

constexpr int kTop = 5;
constexpr int kBottom = 23;

// The text of a menu-frame row between its borders, without blanks around it.
std::string FrameText(const PtyTerminal& term, int row) {
  const std::string inside = term.text(row, 3, 76);
  const std::size_t first = inside.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  return inside.substr(first, inside.find_last_not_of(' ') - first + 1);
}

// Where the entry is and where the highlight is; a row of 0 when not found.
struct MenuState {
  int target = 0;
  int lit = 0;
  std::string trouble;
};

MenuState StateOf(const PtyTerminal& term, const std::string& title) {
  MenuState state;
  for (int row = kTop; row <= kBottom; ++row) {
    if (FrameText(term, row) != title) continue;
    if (state.target != 0) return {0, 0, "\"" + title + "\" is shown on two rows"};
    state.target = row;
  }
  if (state.target == 0) return {0, 0, "\"" + title + "\" is shown on no row of the menu"};
  // The highlight is the one row whose look where the title starts is unlike
  // the other rows' (the frame's blank rows are in the menu's colours).
  const int column = static_cast<int>(term.text(state.target, 3, 76).find(title)) + 3;
  using Look = std::tuple<int, int, bool, bool>;
  std::map<Look, std::vector<int>> rowsByLook;
  for (int row = kTop; row <= kBottom; ++row) {
    const PtyCell cell = term.cell(row, column);
    rowsByLook[{cell.foreground, cell.background, cell.reverse, cell.bold}].push_back(row);
  }
  for (const auto& [look, rows] : rowsByLook)
    if (rows.size() == 1 && rowsByLook.size() == 2) state.lit = rows.front();
  if (state.lit == 0) state.trouble = "no single lit row in the column of \"" + title + "\"";
  return state;
}

std::string ScreenText(const PtyTerminal& term) {
  std::string text;
  for (int row = 1; row <= 25; ++row) text += term.rowText(row) + "\n";
  return text;
}

}  // namespace

int EntryRow(const PtyTerminal& term, const std::string& title) {
  int found = 0;
  for (int row = kTop; row <= kBottom; ++row) {
    if (FrameText(term, row) != title) continue;
    if (found != 0) return 0;
    found = row;
  }
  return found;
}

bool EntryLit(const PtyTerminal& term, const std::string& title) {
  const MenuState state = StateOf(term, title);
  return state.lit != 0 && state.lit == state.target;
}

::testing::AssertionResult MenuLitOn(PtyTerminal& term, const std::string& heading,
                                     const std::vector<std::string>& entries, const std::string& litEntry,
                                     int timeoutMs) {
  return term.waitFor(
      [&] {
        if (term.rowText(1).find(heading) == std::string::npos) return false;
        int above = 0;
        for (const std::string& entry : entries) {
          const int row = EntryRow(term, entry);
          if (row <= above) return false;
          above = row;
        }
        return EntryLit(term, litEntry);
      },
      "\"" + heading + "\" with the highlight on \"" + litEntry + "\"", timeoutMs);
}

std::string PressedTimes(const std::string& key, int times) {
  std::string bytes;
  for (int i = 0; i < times; ++i) bytes.append(key);
  return bytes;
}

::testing::AssertionResult MoveToEntry(PtyTerminal& term, const std::string& title) {
  // A menu that does not follow the moves would be walked for ever.
  constexpr int kMostMoves = 200;
  for (int moves = 0; moves <= kMostMoves; ++moves) {
    MenuState state;
    auto located = term.waitFor(
        [&] {
          state = StateOf(term, title);
          return state.lit != 0;
        },
        "a menu showing \"" + title + "\" with one row lit");
    if (!located) return located << "\n" << state.trouble;
    if (state.lit == state.target) return ::testing::AssertionSuccess();
    // A move lights another row, or scrolls the list under the highlight.
    const std::string before = ScreenText(term);
    term.sendKeys(state.lit < state.target ? pty_key::kDown : pty_key::kUp);
    auto moved = term.waitFor([&] { return StateOf(term, title).lit != state.lit || ScreenText(term) != before; },
                              "the highlight moving towards \"" + title + "\"");
    if (!moved) return moved;
  }
  return ::testing::AssertionFailure() << "the highlight does not reach \"" << title << "\"\n" << term.dump();
}

}  // namespace td::test
