#pragma once
// A menu of entries as one table: each entry's text beside what choosing it
// does, in the order the menu shows them, so that a text and its action
// cannot drift apart. `Context` is what the actions work on (the run, or an
// editor's session).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/text/text.h"
#include "toolkit/list_menu.h"

namespace td {

template <typename Context>
struct MenuChoice {
  std::string text;
  std::function<ListMenuStep(Context&)> action;
};

template <typename Context>
class MenuTable {
 public:
  // Every text is shown blank-padded or cut to `width` characters.
  MenuTable(std::vector<MenuChoice<Context>> choices, int width) : choices_(std::move(choices)), width_(width) {
    for (const MenuChoice<Context>& choice : choices_) {
      shown_.push_back(text::FixedText(choice.text, static_cast<std::size_t>(width_)));
    }
  }

  int count() const { return static_cast<int>(choices_.size()); }
  int width() const { return width_; }
  // Entry 1 to count(), as the menu shows it.
  std::string_view shown(int entry) const { return shown_.at(static_cast<std::size_t>(entry - 1)); }
  // The position of the entry whose text this is (1-based); 0 for none.
  int positionOf(std::string_view text) const {
    for (std::size_t i = 0; i < choices_.size(); ++i)
      if (choices_[i].text == text) return static_cast<int>(i) + 1;
    return 0;
  }

  // What a ListMenu over the table shows.
  ListMenuEntries entries(PickerLayout layout) const {
    return {[this] { return count(); }, [this](int entry) { return shown(entry); }, width_, layout};
  }
  ListMenuStep choose(int entry, Context& context) const {
    return choices_.at(static_cast<std::size_t>(entry - 1)).action(context);
  }

 private:
  std::vector<MenuChoice<Context>> choices_;
  std::vector<std::string> shown_;
  int width_;
};

// Runs a menu of the table that starts on its first entry and, whenever it
// is drawn again, comes back to the entry last chosen (the editor menu and
// the colour editor). `draw` builds the screen below the entries; `leave`
// is what the leave keys do before the menu ends.
template <typename Context>
void RunRememberingMenu(Toolkit& toolkit, ListMenuServices& services, const MenuTable<Context>& table,
                        PickerLayout layout, Context& context, std::function<void()> draw,
                        std::function<void()> leave) {
  std::int16_t remembered = 1;
  ListMenu menu(toolkit, services, table.entries(layout));
  menu.redraw = [&draw, &remembered](std::int16_t& selection) {
    draw();
    selection = remembered;
  };
  menu.leave = std::move(leave);
  menu.bind(kChooseKeys, [&table, &context, &remembered](std::int16_t& selection, KeyCode) {
    remembered = selection;
    return table.choose(selection, context);
  });
  menu.run();
}

}  // namespace td
