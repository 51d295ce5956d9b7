#pragma once
// One loop for every list menu: the picker over the menu's entries and a
// key -> action table. The table starts with the keys the list menus share:
// Home, End, PgUp and PgDn; R back to the remembered entry; find and find
// again; ? and / the key help; s the shell; Esc, q, Q and F10 leave. A key
// the table does not hold is a status key (F1, F2, m, or else an invalid
// selection). A menu supplies its entries, its redraw and the actions that
// are its own; an action it binds to a shared key replaces the shared one.
// Row 25 holds the key bar built from the same table, and the picker takes
// the mouse: a click marks an entry, a double click chooses it as Enter.
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "platform/terminal/key_codes.h"
#include "toolkit/key_bar.h"
#include "toolkit/picker.h"
#include "toolkit/toolkit.h"

namespace td {

// The key groups of the list menus, for binding a menu's own actions.
inline constexpr KeyCode kChooseKeys[] = {key::kEnter, key::kSpace};
inline constexpr KeyCode kHelpKeys[] = {'?', '/'};
inline constexpr KeyCode kShellKeys[] = {'s', 'S'};
inline constexpr KeyCode kLeaveKeys[] = {key::kEsc, 'q', 'Q', key::kF10};
inline constexpr KeyCode kPageKeys[] = {key::kHome, key::kEnd, key::kPgUp, key::kPgDn};
inline constexpr KeyCode kReturnKeys[] = {'r', 'R'};
inline constexpr KeyCode kFindKeys[] = {'f', 'F', key::kAltS};
inline constexpr KeyCode kFindAgainKeys[] = {'a', 'A', key::kF3};

// The entries in `normal`, the highlighted one in `highlight`.
using ListColours = FieldColours;

// What the shared keys need from the program above the toolkit: the answers
// drawn on the status rows in the program's colours, and the shell. The
// shell fills one in from its run.
class ListMenuServices {
 public:
  virtual ~ListMenuServices() = default;
  virtual ListColours colours() = 0;
  // ? and / in a menu without documents.
  virtual void showKeysHelp() = 0;
  // F1, F2, m, and every key the table does not hold.
  virtual void answerStatusKey(KeyCode key) = 0;
  // An entry key while no entry is highlighted.
  virtual void showInvalidSelection() = 0;
  // s: the command shell until the user leaves it.
  virtual void openShell() = 0;
  // Clears the status rows and writes one line of the find from row 2,
  // column 3: its prompt (the typing follows it) or what the search found.
  virtual void showFindLine(const std::string& text) = 0;
};

// What the menu shows: `count()` entries of `width` characters of their
// titles, placed by the picker layout.
struct ListMenuEntries {
  std::function<int()> count;
  PickerItems title;
  int width = 74;
  PickerLayout layout;
};

// How the menu goes on after a key.
enum class ListMenuStep {
  kStay,    // the screen stays; the next pick starts on the highlight
  kRedraw,  // the menu's redraw, then the next pick
  kLeave,   // the loop returns
};

// An action may move the highlighted entry; it also gets the key pressed.
using ListMenuAction = std::function<ListMenuStep(std::int16_t& selection, KeyCode key)>;

class ListMenu {
 public:
  ListMenu(Toolkit& toolkit, ListMenuServices& services, ListMenuEntries entries);

  // Draws the screen around the entries: before the first pick and after
  // every kRedraw. It may move the highlight (a menu that reopens on a
  // stored position sets it here).
  std::function<void(std::int16_t& selection)> redraw;
  // What the leave keys do before the loop returns; nothing when empty.
  std::function<void()> leave;
  // The entry R goes back to; without one R is no key of the menu.
  std::function<std::int16_t()> rememberedEntry;
  // Long lists: Home, End, PgUp, PgDn and R redraw the menu, and PgUp and
  // PgDn set the page marks the redraw applies. Short menus: those keys only
  // move the highlight and the screen stays.
  bool pageMarks = false;
  // The first row shows entry 1 after every redraw, wherever the highlight.
  bool firstPageAlways = false;
  // f, F and Alt-S find a title; a, A and F3 find it again.
  bool find = false;
  // A position the program keeps: it receives the highlight after every
  // pick, before the key's action runs.
  std::int16_t* keptPosition = nullptr;
  // What the key bar says the leave keys do.
  std::string leaveAction = "Back";

  // The menu's own action for the keys, over any shared one. `barAction` is
  // what the key bar says it does; empty: what the bar says of the key in
  // every menu (Enter "Choose", S "Shell"; ? shows only with a word of its
  // own, since ? means something else in every menu).
  void bind(std::span<const KeyCode> keys, ListMenuAction action, std::string_view barAction = {});
  // An action on the highlighted entry: while none is highlighted (an empty
  // list, or a stored position past its end) the keys are refused as an
  // invalid selection.
  void bindEntry(std::span<const KeyCode> keys, ListMenuAction action, std::string_view barAction = {});

  // Runs the menu from `selection` until a key leaves it.
  void run(std::int16_t selection = 1);

  // The key bar of the menu as configured: its keys as the table of run()
  // holds them.
  KeyBar keyBar();

 private:
  struct Binding {
    ListMenuAction action;
    bool needsEntry = false;
    std::string barAction;
  };
  using KeyTable = std::map<KeyCode, Binding>;
  struct Session;

  KeyTable keyTable(Session& session);
  KeyTable sharedKeys(Session& session);
  KeyBar keyBarOf(const KeyTable& table) const;
  ListMenuStep act(const KeyTable& table, KeyCode key, std::int16_t& selection);
  bool isEntry(int selection) const { return selection >= 1 && selection <= entries_.count(); }

  Toolkit& toolkit_;
  ListMenuServices& services_;
  ListMenuEntries entries_;
  KeyTable own_;
};

}  // namespace td
