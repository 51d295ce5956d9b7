#include "toolkit/line_editor.h"

#include <algorithm>
#include <optional>

#include "toolkit/screen_primitives.h"

namespace td {
namespace {

// The field's cells on the screen, numbered from 0.
class Field {
 public:
  Field(TextScreen& screen, int row, int left, int width) : screen_(screen), row_(row), left_(left), width_(width) {}

  int last() const { return width_ - 1; }
  int column(int cell) const { return left_ + cell; }
  Cell at(int cell) const { return screen_.at(row_, column(cell)); }

  void draw(const std::string& text, int attribute) { WriteText(screen_, row_, left_, text, attribute); }
  void putCharacter(int cell, std::uint8_t character) { screen_.putCharacter(row_, column(cell), character); }

  // Cells from `cell` to the next-to-last move one right; the last one's
  // content is lost.
  void shiftRight(int cell) {
    for (int to = last(); to > cell; --to) screen_.put(row_, column(to), at(to - 1));
  }
  // Cells right of `cell` move one left over it, and the last cell's
  // character becomes a blank (its attribute stays).
  void deleteAt(int cell) {
    for (int to = cell; to < last(); ++to) screen_.put(row_, column(to), at(to + 1));
    putCharacter(last(), ' ');
  }
  // The cell after the last non-blank character, kept inside the field.
  int endOfText() const {
    int cell = last();
    while (cell >= 0 && at(cell).character == ' ') --cell;
    return std::min(cell + 1, last());
  }

  std::string characters() const {
    std::string text;
    for (int cell = 0; cell <= last(); ++cell) text.push_back(static_cast<char>(at(cell).character));
    return text;
  }
  void setAttributes(int attribute) {
    if ((attribute & 0xff) == kKeepAttribute) return;
    for (int cell = 0; cell <= last(); ++cell)
      screen_.putAttribute(row_, column(cell), static_cast<std::uint8_t>(attribute & 0xff));
  }

 private:
  TextScreen& screen_;
  int row_;
  int left_;
  int width_;
};

struct Editing {
  Field field;
  const std::string& original;
  int editAttribute;
  int cursor;
  bool insert;
};

// A value ends editing with that exit key.
using Outcome = std::optional<KeyCode>;

Outcome Type(Editing& editing, KeyCode character) {
  if (editing.insert) editing.field.shiftRight(editing.cursor);
  editing.field.putCharacter(editing.cursor, static_cast<std::uint8_t>(character));
  if (editing.cursor == editing.field.last()) return character;
  ++editing.cursor;
  return std::nullopt;
}

Outcome Handle(Editing& editing, KeyCode key) {
  if (key >= 32 && key <= 255) return Type(editing, key);
  Field& field = editing.field;
  int& cursor = editing.cursor;
  switch (key) {
    case key::kBackspace:
      if (cursor == 0) return key;
      field.deleteAt(--cursor);
      break;
    case key::kDel: field.deleteAt(cursor); break;
    case key::kLeft:
      if (cursor == 0) return key;
      --cursor;
      break;
    case key::kRight:
      if (cursor == field.last()) return key;
      ++cursor;
      break;
    case key::kHome: cursor = 0; break;
    case key::kEnd: cursor = field.endOfText(); break;
    case key::kIns: editing.insert = !editing.insert; break;
    case key::kAltC:
      field.draw(std::string(field.last() + 1, ' '), editing.editAttribute);
      cursor = 0;
      break;
    case key::kAltR: field.draw(editing.original, editing.editAttribute); break;
    default: return key;  // every other control or extended key
  }
  return std::nullopt;
}

}  // namespace

void LineEditor(Toolkit& toolkit, std::string& text, KeyCode& exitKey, int exitAttribute, int editAttribute,
                int row, int leftColumn, int cursorColumn) {
  Machine& machine = toolkit.machine;
  TextScreen::Cursor& cursor = machine.screen.cursor;
  const TextScreen::Cursor onEntry = cursor;
  if (text.empty()) return;
  const int width = static_cast<int>(text.size());
  Editing editing{Field(machine.screen, row, leftColumn, width), text, editAttribute, 0, onEntry.insertShape};
  editing.field.draw(text, editAttribute);
  editing.cursor = std::clamp(cursorColumn - leftColumn, 0, width - 1);
  for (;;) {
    cursor = TextScreen::Cursor{row, editing.field.column(editing.cursor), true, editing.insert};
    if (Outcome end = Handle(editing, machine.readKey())) {
      exitKey = *end;
      break;
    }
  }
  text = editing.field.characters();
  editing.field.setAttributes(exitAttribute);
  // The shape is given back; the cursor stays where editing left it, as the
  // BIOS cursor would.
  cursor.visible = onEntry.visible;
  cursor.insertShape = onEntry.insertShape;
}

}  // namespace td
