#include "toolkit/line_editor.h"

#include <algorithm>
#include <optional>

#include "platform/text/text.h"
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

// The keys that edit the whole field rather than a cell, as the key bar
// names them.
struct FieldCommand {
  KeyCode key;
  const char* name;
  const char* action;
  void (*apply)(Editing& editing);
};
const FieldCommand kFieldCommands[] = {
    {key::kIns, "Ins", "Insert/Overwrite", [](Editing& editing) { editing.insert = !editing.insert; }},
    {key::kAltC, "Alt-C", "Clear",
     [](Editing& editing) {
       editing.field.draw(std::string(editing.field.last() + 1, ' '), editing.editAttribute);
       editing.cursor = 0;
     }},
    {key::kAltR, "Alt-R", "Restore",
     [](Editing& editing) { editing.field.draw(editing.original, editing.editAttribute); }},
};

// A click on a cell of the field puts the cursor there.
void Click(Editing& editing, const MouseEvent& event, int row) {
  const int cell = event.column - editing.field.column(0);
  if (IsLeftPress(event) && event.row == row && cell >= 0 && cell <= editing.field.last()) editing.cursor = cell;
}

Outcome Handle(Editing& editing, KeyCode key) {
  if (key >= 32 && key <= 255) return Type(editing, key);
  for (const FieldCommand& command : kFieldCommands) {
    if (command.key != key) continue;
    command.apply(editing);
    return std::nullopt;
  }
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
    default: return key;  // every other control or extended key
  }
  return std::nullopt;
}

// Row 25 as it was before the field put its key bar there.
class SavedBarRow {
 public:
  explicit SavedBarRow(TextScreen& screen) : screen_(screen) {
    for (int column = 1; column <= TextScreen::kColumns; ++column) cells_[column - 1] = screen.at(kKeyBarRow, column);
  }
  ~SavedBarRow() {
    for (int column = 1; column <= TextScreen::kColumns; ++column) screen_.put(kKeyBarRow, column, cells_[column - 1]);
  }
  SavedBarRow(const SavedBarRow&) = delete;
  SavedBarRow& operator=(const SavedBarRow&) = delete;

 private:
  TextScreen& screen_;
  Cell cells_[TextScreen::kColumns];
};

}  // namespace

const std::vector<KeyBarLabel>& AcceptEndingLabels() {
  static const std::vector<KeyBarLabel> labels = {{"Enter", "Accept", key::kEnter}};
  return labels;
}

KeyBar FieldKeyBar(const std::vector<KeyBarLabel>& endings) {
  std::vector<KeyBarLabel> labels;
  for (const FieldCommand& command : kFieldCommands) labels.push_back({command.name, command.action, command.key});
  labels.insert(labels.end(), endings.begin(), endings.end());
  return KeyBar(labels);
}

FieldEdit LineEditor(Toolkit& toolkit, const FieldPlace& place, std::string_view text, const FieldColours& colours,
                     const std::vector<KeyBarLabel>& endings) {
  if (place.width <= 0) return {};
  const std::string shown = text::FixedText(text, static_cast<std::size_t>(place.width));
  Machine& machine = toolkit.machine;
  TextScreen::Cursor& cursor = machine.screen.cursor;
  const TextScreen::Cursor onEntry = cursor;
  Editing editing{Field(machine.screen, place.row, place.column, place.width), shown, colours.highlight, 0,
                  onEntry.insertShape};
  editing.field.draw(shown, colours.highlight);
  editing.cursor = std::clamp(place.cursor, 0, place.width - 1);
  FieldEdit edit;
  {
    const SavedBarRow saved(machine.screen);
    const KeyBar bar = FieldKeyBar(endings);
    DrawKeyBar(machine.screen, bar);
    const MouseEventsWanted wanted(machine.keyboard);
    for (;;) {
      cursor = TextScreen::Cursor{place.row, editing.field.column(editing.cursor), true, editing.insert};
      const KeyCode key = ReadKeyOrBarClick(machine, bar);
      if (key == key::kMouse) {
        Click(editing, machine.keyboard.lastMouse(), place.row);
        continue;
      }
      if (Outcome end = Handle(editing, key)) {
        edit.exitKey = *end;
        break;
      }
    }
  }
  edit.ended = true;
  edit.text = editing.field.characters();
  editing.field.setAttributes(colours.normal);
  // The shape is given back; the cursor stays where editing left it, as the
  // BIOS cursor would.
  cursor.visible = onEntry.visible;
  cursor.insertShape = onEntry.insertShape;
  return edit;
}

}  // namespace td
