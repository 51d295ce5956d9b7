#pragma once
// The key bar: row 25 of a menu screen names the keys the screen takes,
// most useful first ("Enter Choose  Esc Back  F1 Help"), so that a user who
// never read the help still finds them. A screen builds its bar from its
// own key table, so the bar says what the keys do. The bar keeps the
// attributes row 25 has, the background colour every menu screen is cleared
// in. A terminal of 24 rows shows rows 1 to 24, and the bar is simply not
// there. A left click on a label reads as the label's key.
#include <optional>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/terminal/key_codes.h"

namespace td {

constexpr int kKeyBarRow = 25;

// One label of the bar: the key as the bar names it and what it does.
struct KeyBarLabel {
  std::string key;     // "Enter", "F1", "Alt-C"
  std::string action;  // "Choose"
  KeyCode code = 0;    // what a click on the label reads as
  bool operator==(const KeyBarLabel&) const = default;
};

class KeyBar {
 public:
  KeyBar() = default;
  // The labels in order, as many as fit whole in the row; the first that
  // does not fit ends the bar.
  explicit KeyBar(const std::vector<KeyBarLabel>& labels);

  const std::vector<KeyBarLabel>& labels() const { return labels_; }
  bool empty() const { return labels_.empty(); }
  // The row as the bar writes it, 80 characters.
  std::string text() const;
  // The key of the label under a column of the bar's row; none between
  // labels.
  std::optional<KeyCode> keyAt(int column) const;

 private:
  std::vector<KeyBarLabel> labels_;
  std::vector<int> firstColumns_;  // of each label
};

void DrawKeyBar(TextScreen& screen, const KeyBar& bar);

// Reads the next key. A left press on a label of the bar reads as that
// label's key; every other mouse event comes back as key::kMouse, its event
// in the keyboard's lastMouse().
KeyCode ReadKeyOrBarClick(Machine& machine, const KeyBar& bar);

// A press of the left button: what clicks on entries and labels are made of.
bool IsLeftPress(const MouseEvent& event);

}  // namespace td
