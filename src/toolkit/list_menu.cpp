/*
 * Runs a list menu as a loop of pick, look up and act. A run builds one table from key to action,
 * the shared keys first and the menu's own over them, and makes the key bar from that same table.
 * The picker hands back a key and a highlight, act() finds the action, and the step it returns
 * decides whether the loop picks again, redraws first or ends. Paging marks and the find state
 * live in a Session that the shared actions hold by reference, so it has to outlive the table's
 * use.
 */
#include "toolkit/list_menu.h"

#include "toolkit/find_in_list.h"
#include "toolkit/list_paging.h"

namespace td {
namespace {

ListMenuStep Redrawn(FindOutcome outcome) {
  return outcome == FindOutcome::kRedraw ? ListMenuStep::kRedraw : ListMenuStep::kStay;
}

// A move that kept the screen may take the highlight off the block shown (a
// short menu longer than its block); the block then starts on its page.
void KeepInView(PickerState& picker, int count, const PickerLayout& layout) {
  const int selected = picker.selected;
  // With an empty list or a stored position past the end there is no entry to bring into view, so
  // the block stays where it is.
  if (selected < 1 || selected > count) return;
  if (selected >= picker.first && selected < picker.first + layout.rows * layout.columns) return;
  // With 19 rows in one column, entry 25 is off a block that starts at 1; 24 / 19 * 19 + 1 makes
  // the block start at 20.
  picker.first = static_cast<std::int16_t>((selected - 1) / layout.rows * layout.rows + 1);
}

// The keys the bar names, most useful first, with what they do in every
// menu. F1 is a status key in every menu (the key help); the others show
// where the menu's table holds them.
struct BarKey {
  KeyCode key;
  const char* name;
  const char* action;
};
// An empty action leaves the word to keyBarOf(): Esc takes leaveAction, while ?, V and E show only
// when the menu's binding brings a word.
constexpr BarKey kBarKeys[] = {
    {key::kEnter, "Enter", "Choose"},
    {key::kEsc, "Esc", ""},
    {key::kF1, "F1", "Help"},
    {'f', "F", "Find"},
    {'a', "A", "Again"},
    {'?', "?", ""},
    {'v', "V", ""},
    {'e', "E", ""},
    {'s', "S", "Shell"},
    {'r', "R", "Return"},
};

}  // namespace

// What one run of the menu keeps between its keys.
struct ListMenu::Session {
  ListPaging paging;
  FindState find;
};

ListMenu::ListMenu(Toolkit& toolkit, ListMenuServices& services, ListMenuEntries entries)
    : toolkit_(toolkit), services_(services), entries_(std::move(entries)) {}

void ListMenu::bind(std::span<const KeyCode> keys, ListMenuAction action, std::string_view barAction) {
  for (KeyCode key : keys) own_[key] = Binding{action, false, std::string(barAction)};
}

void ListMenu::bindEntry(std::span<const KeyCode> keys, ListMenuAction action, std::string_view barAction) {
  for (KeyCode key : keys) own_[key] = Binding{action, true, std::string(barAction)};
}

ListMenu::KeyTable ListMenu::keyTable(Session& session) {
  KeyTable table = sharedKeys(session);
  for (const auto& [key, binding] : own_) table[key] = binding;
  return table;
}

KeyBar ListMenu::keyBar() {
  // This Session ends with the call, which is enough because only the labels are read from the
  // table and no action runs.
  Session session;
  return keyBarOf(keyTable(session));
}

KeyBar ListMenu::keyBarOf(const KeyTable& table) const {
  std::vector<KeyBarLabel> labels;
  for (const BarKey& barKey : kBarKeys) {
    const auto found = table.find(barKey.key);
    // F1 gets its label even without a binding, since act() passes unbound keys on to
    // answerStatusKey().
    if (found == table.end() && barKey.key != key::kF1) continue;
    std::string action = found != table.end() ? found->second.barAction : std::string();
    if (action.empty()) action = barKey.key == key::kEsc ? leaveAction : barKey.action;
    if (!action.empty()) labels.push_back({barKey.name, action, barKey.key});
  }
  return KeyBar(labels);
}

// Whether the shared R and find keys exist is settled here, so rememberedEntry and find have to be
// set before run() or keyBar() is called.
ListMenu::KeyTable ListMenu::sharedKeys(Session& session) {
  KeyTable table;
  auto add = [&table](std::span<const KeyCode> keys, ListMenuAction action) {
    for (KeyCode key : keys) table[key] = Binding{action, false, {}};
  };
  // The moves of a long list redraw it; a short menu's only move the mark.
  const ListMenuStep moved = pageMarks ? ListMenuStep::kRedraw : ListMenuStep::kStay;
  add(kPageKeys, [this, &session, moved](std::int16_t& selection, KeyCode key) {
    selection = PageKeyTarget(key, selection, entries_.count());
    // The mark waits in the session until run() settles the paging, after the redraw that this
    // step asks for.
    if (pageMarks) session.paging.mark(key);
    return moved;
  });
  if (rememberedEntry) {
    add(kReturnKeys, [this, moved](std::int16_t& selection, KeyCode) {
      selection = rememberedEntry();
      return moved;
    });
  }
  if (find) {
    add(kFindKeys, [this, &session](std::int16_t& selection, KeyCode) {
      return Redrawn(FindInList(toolkit_, services_, entries_, selection, session.find));
    });
    add(kFindAgainKeys, [this, &session](std::int16_t& selection, KeyCode) {
      return Redrawn(FindAgainInList(services_, entries_, selection, session.find));
    });
  }
  add(kHelpKeys, [this](std::int16_t&, KeyCode) {
    services_.showKeysHelp();
    return ListMenuStep::kStay;
  });
  add(kShellKeys, [this](std::int16_t&, KeyCode) {
    services_.openShell();
    return ListMenuStep::kRedraw;
  });
  add(kLeaveKeys, [this](std::int16_t&, KeyCode) {
    if (leave) leave();
    return ListMenuStep::kLeave;
  });
  return table;
}

ListMenuStep ListMenu::act(const KeyTable& table, KeyCode key, std::int16_t& selection) {
  const auto found = table.find(key);
  if (found == table.end()) {
    services_.answerStatusKey(key);
    return ListMenuStep::kStay;
  }
  if (found->second.needsEntry && !isEntry(selection)) {
    services_.showInvalidSelection();
    return ListMenuStep::kStay;
  }
  return found->second.action(selection, key);
}

void ListMenu::run(std::int16_t selection) {
  Session session;
  const KeyTable table = keyTable(session);
  const KeyBar bar = keyBarOf(table);
  const PickerMouse mouse{true, false, &bar};
  for (;;) {
    if (redraw) redraw(selection);
    // The redraw may have moved the highlight, so its page is worked out only now.
    session.paging.settle(selection, entries_.count());
    PickerState picker;
    picker.selected = selection;
    picker.first = firstPageAlways ? std::int16_t{1} : session.paging.pageTop;
    ListMenuStep step = ListMenuStep::kStay;
    while (step == ListMenuStep::kStay) {
      // Counted anew for each pick, as an action may have changed the list.
      const int count = entries_.count();
      KeepInView(picker, count, entries_.layout);
      const PickResult picked = PickList(toolkit_, {entries_.title, entries_.width, count}, picker, services_.colours(),
                                         entries_.layout, mouse);
      picker = picked;
      selection = picker.selected;
      // Stored before the action runs, so a move the action makes reaches keptPosition only with
      // the next pick.
      if (keptPosition) *keptPosition = selection;
      step = act(table, picked.key, selection);
      if (step == ListMenuStep::kLeave) return;
      // After kStay the next pick keeps the picker's state and takes just the highlight from the
      // action; kRedraw ends this inner loop, and the outer one starts a fresh PickerState.
      picker.selected = selection;
    }
  }
}

}  // namespace td
