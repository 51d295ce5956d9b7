#include "editor/entry_list_screen.h"

#include "program/layout.h"
#include "program/menu_services.h"
#include "toolkit/list_paging.h"

namespace td {

EntryListScreen::EntryListScreen(Run& run, const EntryTitles& titles, std::string heading)
    : run_(run), titles_(titles), heading_(std::move(heading)) {}

void EntryListScreen::redraw() {
  ClearInBackground(run_);
  count_ = prepare ? prepare(first_) : 0;
  first_ = false;
  ShowTitle(run_, heading_);
  DrawMenuFrame(run_);
}

void EntryListScreen::run() {
  ShellMenuServices services(run_);
  ListMenu menu(run_.toolkit, services,
                {[this] { return count_; },
                 [this](int entry) -> std::string_view { return titles_.title(entry); },
                 kEditTitleWidth,
                 {kListPageRows, 1, 0, 5, 4}});
  menu.redraw = [this](std::int16_t&) { redraw(); };
  menu.find = find;
  menu.firstPageAlways = firstPageAlways;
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
  if (chooseOnlyEntries)
    menu.bindEntry(kChooseKeys, chosen);
  else
    menu.bind(kChooseKeys, chosen);
  menu.run();
}

}  // namespace td
