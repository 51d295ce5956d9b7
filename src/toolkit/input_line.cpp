#include "toolkit/input_line.h"

namespace td {
namespace {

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

}  // namespace

std::string InputLine(Toolkit& toolkit) {
  Machine& machine = toolkit.machine;
  TextConsole& console = machine.console;
  const int row = console.row();
  const int column = console.column();
  std::string line;
  // The typing cursor shows while the line is read, as at any DOS prompt.
  TextScreen::Cursor& cursor = machine.screen.cursor;
  for (;;) {
    cursor = TextScreen::Cursor{console.row(), console.column(), true, false};
    const KeyCode key = machine.readKey();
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

}  // namespace td
