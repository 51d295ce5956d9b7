#include "colour/colour_choice.h"

#include <algorithm>
#include <string>
#include <vector>

#include "toolkit/layout.h"
#include "toolkit/picker.h"

namespace td {
namespace {

struct ChoiceScreen {
  const char* prompt;
  const char* label;
  std::int16_t ColourSet::*value;
};

ChoiceScreen ScreenOf(ColourSetting setting) {
  switch (setting) {
    case ColourSetting::kMenu: return {"Select a menu color .....", "Menu color", &ColourSet::menuColour};
    case ColourSetting::kHighlight:
      return {"Select a highlight color .....", "Highlight color", &ColourSet::highlightColour};
    case ColourSetting::kBorder: return {"Select a border color .....", "Border color", &ColourSet::borderColour};
    case ColourSetting::kBackground:
      return {"Select a background color .....", "Background color", &ColourSet::backgroundColour};
    case ColourSetting::kBorderType: break;
  }
  return {"Select a border type .....", "Border type", &ColourSet::borderType};
}

// An entry stands for its number: "Color 1" to "Color 127" in 7 columns,
// or the border types " 1" to " 255" in 14.
struct ChoiceList {
  std::vector<std::string> entries;
  int width;
  PickerLayout layout;
};

ChoiceList ListOf(ColourSetting setting) {
  if (setting == ColourSetting::kBorderType) {
    ChoiceList list{{}, 4, {19, 14, 1, 5, 8}};
    for (int n = 1; n <= 255; ++n) list.entries.push_back(FixedText(" " + std::to_string(n), 4));
    return list;
  }
  ChoiceList list{{}, 9, {19, 7, 2, 5, 4}};
  for (int n = 1; n <= 127; ++n) list.entries.push_back(FixedText("Color " + std::to_string(n), 9));
  return list;
}

void DrawChoiceScreen(RunScreen& screen, const ChoiceScreen& choice) {
  ClearInBackground(screen);
  WriteAt(screen, 1, 33, "Color Editor");
  WriteAt(screen, 3, 8, choice.prompt);
  WriteAt(screen, 3, 49, choice.label);
  screen.console().printInteger(screen.colours.*choice.value);
  DrawMenuFrame(screen);
}

// The keys of a choice screen: Enter and Space apply the entry marked, Esc
// goes back to the colour editor; every other key draws the screen again.
// A click applies the colour clicked.
const KeyBar& ChoiceKeyBar() {
  static const KeyBar bar({{"Enter", "Choose", key::kEnter}, {"Esc", "Back", key::kEsc}});
  return bar;
}

}  // namespace

void ColourChoice(RunScreen& screen, ColourSetting setting) {
  const ChoiceScreen choice = ScreenOf(setting);
  const ChoiceList list = ListOf(setting);
  const int count = static_cast<int>(list.entries.size());
  const PickerList shown{[&list](int entry) -> std::string_view { return list.entries[entry - 1]; }, list.width, count};
  for (;;) {
    DrawChoiceScreen(screen, choice);
    // A value from outside the list (a hand-edited COLOR.CFG) is shown as
    // it is; the highlight starts on the nearest entry.
    const PickerState start{static_cast<std::int16_t>(std::clamp<int>(screen.colours.*choice.value, 1, count)), 1};
    const PickResult picker =
        PickList(screen.toolkit, shown, start, {screen.colours.menuColour, screen.colours.highlightColour}, list.layout,
                 {true, true, &ChoiceKeyBar()});
    if (picker.key == key::kEsc) return;
    if (picker.key == key::kEnter || picker.key == key::kSpace) screen.colours.*choice.value = picker.selected;
  }
}

}  // namespace td
