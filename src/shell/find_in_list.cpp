#include "shell/find_in_list.h"

#include <vector>

#include "shell/layout.h"
#include "toolkit/array_search.h"

namespace td {
namespace {

constexpr int kTitleWidth = 74;
// Longer than a title, so that a text no title can hold can still be typed;
// the echo goes on into row 3 of the status area.
constexpr std::size_t kLongestLine = 76;

// Draws the line from where it started, one blank past its end wiping the
// character a Backspace removed, and leaves the cursor after the last one.
void Echo(TextConsole& console, int row, int column, const std::string& line, std::size_t wiped) {
  console.locate(row, column);
  console.print(line + std::string(wiped, ' '));
  console.locate(row, column);
  console.print(line);
}

bool IsTypedCharacter(KeyCode key) { return key >= 32 && key <= 255 && key != 127; }

FindOutcome Report(Run& run, const std::string& message, FindState& state) {
  ClearStatus(run);
  WriteAt(run, 2, 3, message);
  state.findFailed = true;
  return FindOutcome::kKeepScreen;
}

// Searches entries first..count for the (upper-cased) find text; answers
// the offset from `first`, or -1.
int Offset(const std::vector<std::string>& table, int first, int count, std::string& text) {
  int examined = count - first;
  return FindInRecordsAnyCase(table, first - 1, kTitleWidth, examined, text);
}

// Walks down from the highlighted entry; a match on the highlighted entry
// itself is skipped, so repeating the search visits every match in turn.
FindOutcome Search(const TitleAt& titles, int count, std::int16_t& selection, FindState& state, Run& run) {
  std::vector<std::string> table;
  table.reserve(count > 0 ? count : 0);
  for (int entry = 1; entry <= count; ++entry) table.push_back(titles(entry));

  const int offset = Offset(table, selection, count, state.findText);
  if (offset < 0) return Report(run, state.findText + " was not found", state);
  if (offset > 0) {
    selection = static_cast<std::int16_t>(selection + offset);
    return FindOutcome::kRedraw;
  }
  const int further = selection < count ? Offset(table, selection + 1, count, state.findText) : -1;
  if (further < 0) return Report(run, "There are no more occurrences of " + state.findText, state);
  selection = static_cast<std::int16_t>(selection + 1 + further);
  return FindOutcome::kRedraw;
}

}  // namespace

std::string InputLine(Run& run) {
  TextConsole& console = run.console();
  const int row = console.row();
  const int column = console.column();
  std::string line;
  // The typing cursor shows while the line is read, as at any DOS prompt.
  TextScreen::Cursor& cursor = run.screen().cursor;
  for (;;) {
    cursor = TextScreen::Cursor{console.row(), console.column(), true, false};
    const KeyCode key = run.machine.readKey();
    if (key == key::kEnter) {
      cursor.visible = false;
      return line;
    }
    if (key == key::kBackspace) {
      if (line.empty()) continue;
      line.pop_back();
      Echo(console, row, column, line, 1);
    } else if (key == key::kEsc) {
      const std::size_t wiped = line.size();
      line.clear();
      Echo(console, row, column, line, wiped);
    } else if (IsTypedCharacter(key) && line.size() < kLongestLine) {
      line += static_cast<char>(key);
      console.print(std::string(1, static_cast<char>(key)));
    }
  }
}

FindOutcome FindInList(Run& run, const TitleAt& titles, int count, std::int16_t& selection, FindState& state) {
  ClearStatus(run);
  WriteAt(run, 2, 3, " What would you like to find ? : ");
  state.findText = InputLine(run);
  state.findFailed = false;
  return Search(titles, count, selection, state, run);
}

FindOutcome FindAgainInList(Run& run, const TitleAt& titles, int count, std::int16_t& selection,
                            FindState& state) {
  if (state.findFailed) return FindOutcome::kRedraw;
  return Search(titles, count, selection, state, run);
}

}  // namespace td
