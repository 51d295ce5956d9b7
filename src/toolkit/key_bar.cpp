/*
 * Lays key labels out along one screen row, writes that row and turns a click on it back into a
 * key. The constructor fixes which labels fit and where each begins; drawing and hit testing both
 * depend on that layout, so the spacing rules in the constructor and in text() must agree.
 */
#include "toolkit/key_bar.h"

#include "toolkit/screen_primitives.h"

namespace td {
namespace {

constexpr int kFirstColumn = 2;        // one blank before the first label
constexpr std::size_t kSeparator = 2;  // blanks between two labels

std::string LabelText(const KeyBarLabel& label) { return label.key + " " + label.action; }

}  // namespace

KeyBar::KeyBar(const std::vector<KeyBarLabel>& labels) {
  int column = kFirstColumn;
  for (const KeyBarLabel& label : labels) {
    const int width = static_cast<int>(LabelText(label).size());
    // A 12-character label at column 69 ends at 80 and fits; at column 70 it would end at 81.
    // Stopping here, rather than trying shorter labels further on, keeps the most useful ones
    // first.
    if (column + width - 1 > TextScreen::kColumns) break;
    labels_.push_back(label);
    firstColumns_.push_back(column);
    // A 12-character label at column 2 covers 2 to 13, so the next begins at 16.
    column += width + static_cast<int>(kSeparator);
  }
}

std::string KeyBar::text() const {
  std::string row(static_cast<std::size_t>(kFirstColumn - 1), ' ');
  for (const KeyBarLabel& label : labels_) {
    // Addresses are compared, not values, so a later label equal to the first still gets its
    // separator.
    if (&label != &labels_.front()) row += std::string(kSeparator, ' ');
    row += LabelText(label);
  }
  row.resize(TextScreen::kColumns, ' ');
  return row;
}

std::optional<KeyCode> KeyBar::keyAt(int column) const {
  for (std::size_t i = 0; i < labels_.size(); ++i) {
    const int first = firstColumns_[i];
    // The blank between key and action belongs to the label; the separator after it does not.
    if (column >= first && column < first + static_cast<int>(LabelText(labels_[i]).size())) return labels_[i].code;
  }
  return std::nullopt;
}

void DrawKeyBar(TextScreen& screen, const KeyBar& bar) { WriteText(screen, kKeyBarRow, 1, bar.text(), kKeepAttribute); }

bool IsLeftPress(const MouseEvent& event) {
  return event.kind == MouseEvent::Kind::kPress && event.button == MouseEvent::Button::kLeft;
}

KeyCode ReadKeyOrBarClick(Machine& machine, const KeyBar& bar) {
  const KeyCode key = machine.readKey();
  if (key != key::kMouse) return key;
  const MouseEvent event = machine.keyboard.lastMouse();
  // Presses that hit no label fall through as kMouse, and the caller can still read the event from
  // lastMouse().
  if (IsLeftPress(event) && event.row == kKeyBarRow)
    if (const std::optional<KeyCode> labelled = bar.keyAt(event.column)) return *labelled;
  return key::kMouse;
}

}  // namespace td
