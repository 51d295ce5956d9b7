/*
 * Shows entry titles as a paged list and passes the chosen entry to the caller's callback. Callers
 * set the hooks before run(), which wires them into a list menu; each redraw then refreshes the
 * entry count that the menu and the page keys read.
 */
#include "editor/entry_list_screen.h"

#include "program/menu_services.h"
#include "toolkit/layout.h"
#include "toolkit/list_paging.h"

namespace td {

EntryListScreen::EntryListScreen(RunScreen& screen, const EntryTitles& titles, std::string heading)
    : screen_(screen), titles_(titles), heading_(std::move(heading)) {}

void EntryListScreen::redraw() {
  ClearInBackground(screen_);
  // The hook receives true on the first draw only. Without a hook the list is empty.
  count_ = prepare ? prepare(first_) : 0;
  first_ = false;
  ShowTitle(screen_, heading_);
  DrawMenuFrame(screen_);
}

void EntryListScreen::run() {
  ShellMenuServices services(screen_);
  ListMenu menu(screen_.toolkit, services,
                {[this] { return count_; },
                 [this](int entry) -> std::string_view { return titles_.title(entry); },
                 kEditTitleWidth,
                 {kListPageRows, 1, 0, 5, 4}});
  menu.redraw = [this](std::int16_t&) { redraw(); };
  menu.find = find;
  menu.firstPageAlways = firstPageAlways;
  // Read through this object at each request, so a choose callback can move the remembered entry
  // while the menu runs.
  menu.rememberedEntry = [this] { return returnPosition; };
  // Every move of the list draws it again, on the page of the highlight.
  menu.pageMarks = true;
  menu.bind(kPageKeys, [this](std::int16_t& selection, KeyCode key) {
    selection = PageKeyTarget(key, selection, count_);
    return ListMenuStep::kRedraw;
  });
  menu.bind(kHelpKeys, [](std::int16_t&, KeyCode) { return ListMenuStep::kRedraw; });
  const ListMenuAction chosen = [this](std::int16_t& selection, KeyCode) {
    return choose ? choose(selection) : ListMenuStep::kStay;
  };
  // With chooseOnlyEntries set, the callback can index titles by the selection without checking
  // for a position off the list.
  if (chooseOnlyEntries)
    menu.bindEntry(kChooseKeys, chosen);
  else
    menu.bind(kChooseKeys, chosen);
  menu.run();
}

}  // namespace td
