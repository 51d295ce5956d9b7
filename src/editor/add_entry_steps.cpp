/*
 * Builds the field screens that the add dialog asks for a new record, with one sequence for the
 * main menu, one for the add-ons and one for the two patch lists. A step joins a field of the
 * record in the work slot to its notes, an optional check that may refuse the typed text, and a
 * store that writes the text into the table. Later steps of the main menu read back what the ID
 * step stored, so the ID has to come first there. The steps hold references to the screen, start
 * folder, table and patch IDs, which the caller must keep alive until the dialog ends.
 */
#include "editor/add_entry_steps.h"

#include <algorithm>
#include <string>
#include <vector>

#include "editor/edit_step.h"
#include "editor/editor_texts.h"
#include "editor/end_screen_delay.h"
#include "editor/entry_id_checks.h"
#include "install/games.h"
#include "platform/text/text.h"
#include "toolkit/layout.h"

namespace td {
namespace {

using install::MenuField;

// The figures in these two notes follow the title steps below, where the field has 75 cells and
// the store keeps 74 characters; change them together.
const std::string kTitleNote = "Note: The title may be from 1 to 74 characters long.";
const std::string kTitleTooLong = "If you try to enter a 75th character, you will be prompted to try again.";

std::string TitlePrompt(const std::string& menuName) {
  return "Enter the title of your new entry to the " + menuName + " menu...";
}
std::string PathPrompt(const std::string& menuName) {
  return "Enter the full path to your new entry on the " + menuName + " menu...";
}
std::string CommandPrompt(const std::string& menuName) {
  return "Enter the command for your new entry on the " + menuName + " menu...";
}

// The verdict and the refusal both work on the candidate made from the typed text, not on the text
// itself, so the message speaks of the ID that was really checked. No refusal means the ID may be
// stored.
std::optional<Refusal> PatchIdRefusalOf(const std::string& text, const std::vector<std::string>& patchIds) {
  const std::string candidate = install::PatchIdCandidate(text);
  const install::PatchIdVerdict verdict = install::CheckPatchId(candidate, patchIds);
  if (verdict == install::PatchIdVerdict::kAccepted) return std::nullopt;
  return PatchIdRefusal(verdict, candidate);
}

// The main menu shows at most 19 items; a line that would be a 20th is
// refused, while settings and comment lines can still be added.
std::optional<Refusal> MainMenuRefusalOf(const std::string& text, const EditTable& table) {
  // Cut and upper-cased just as the ID's store does it, so the check judges the ID that will stand
  // in the record: "wl6" is judged as "WL6".
  const std::string id = text::UpperCased(text.substr(0, 3));
  // An ID that makes no item passes however full the menu is. For one that does, 18 items still
  // let a nineteenth in, while at 19 the comparison 19 < 19 fails and the refusal follows.
  if (!MakesMainMenuItem(id) || MainMenuItemCount(table) < kMainMenuRows) return std::nullopt;
  const std::string full =
      "     The main menu holds " + std::to_string(kMainMenuRows) + " items, as many as it can show.";
  return Refusal{{{1, 1, full}, {2, 1, "     Only a REM, TXT or BAT line can be added.  Press any key to continue"}},
                 true};
}

// The steps of one file's new entry: every field starts blank, and the
// later screens show `shown` characters of it. The steps refer to the table
// and the IDs, not to this builder.
class NewEntry {
 public:
  NewEntry(RunScreen& screen, const StartFolder& start, EditTable& table, int slot,
           const std::vector<std::string>& patchIds)
      : screen_(screen), start_(start), table_(table), slot_(slot), patchIds_(patchIds), menuName_(table.menuName()) {}

  std::vector<FieldStep> steps() {
    // Levels and graphics share one builder and differ only in its flag. Graphics leaves the
    // switch instead of returning, so the function still ends in a return.
    switch (table_.kind()) {
      case install::MenuFileKind::kMainMenu: return mainMenuSteps();
      case install::MenuFileKind::kAddons: return addonSteps();
      case install::MenuFileKind::kLevels: return patchSteps(true);
      case install::MenuFileKind::kGraphics: break;
    }
    return patchSteps(false);
  }

 private:
  // The 0 is the read width, which keeps the record's old contents out of the field. Mind the
  // order: FieldOver takes the shown width before the edited one, the reverse of this method.
  StepField field(MenuField field, int row, int width, int shown) const {
    return FieldOver(table_, field, row, shown, 0, width);
  }
  // The first `kept` characters, as typed or in upper case.
  std::function<void(const std::string&)> storing(MenuField field, int kept, bool upper = false) {
    // The slot and widths are copied into the lambda because it runs after this builder is gone.
    // The cut drops anything past the kept length, so "WL6X" with 3 kept is stored as "WL6";
    // shorter or empty text passes through whole.
    return [&table = table_, slot = slot_, field, kept, upper](const std::string& text) {
      const std::string value = text.substr(0, static_cast<std::size_t>(kept));
      table.setField(slot, field, upper ? text::UpperCased(value) : value);
    };
  }
  // Like storing(), but a drive letter is put in upper case through StoredPath, while the rest of
  // the path stays as typed.
  std::function<void(const std::string&)> storingPath(int kept) {
    return [&table = table_, slot = slot_, kept](const std::string& text) {
      table.setField(slot, MenuField::kPath, StoredPath(text.substr(0, static_cast<std::size_t>(kept))));
    };
  }

  std::vector<FieldStep> mainMenuSteps() {
    // Asked when the path or command step comes up, not while the steps are built: at that time
    // the new record's ID is still blank.
    const auto takesPath = [&table = table_, slot = slot_] {
      return !TakesNoPathOrCommand(table.field(slot, MenuField::kId));
    };
    return {
        {"Choose a 3-character ID to activate an item on the main menu...",
         {{16, kFourthIdCharacterText}},
         field(MenuField::kId, 20, 4, 3),
         [&table = table_](const std::string& text) { return MainMenuRefusalOf(text, table); },
         storing(MenuField::kId, 3, true),
         nullptr},
        {"Enter the title of your new entry to the main menu...",
         {{16, kTitleTooLong}},
         field(MenuField::kTitle, 21, 75, 74),
         nullptr,
         storing(MenuField::kTitle, 74),
         nullptr},
        {PathPrompt(menuName_), kNewItemPathNotes, field(MenuField::kPath, 22, 75, 74), nullptr, storingPath(74),
         takesPath,
         [&screen = screen_, &start = start_, &table = table_, slot = slot_](const std::string& text) {
           // This only picks the word for the question, which says that the browser or the game
           // will not start until the folder exists. The ID is read from the record, where the
           // first step has put it.
           const bool browser = table.field(slot, MenuField::kId) == install::kBrowserLineId;
           return MissingFolderQuestion(screen, start, text, browser ? "browser" : "game");
         }},
        {CommandPrompt(menuName_),
         {{16, kGameCommandText}, {17, kSwitchExampleText}, {18, kGameCallText}},
         field(MenuField::kCommand, 23, 47, 47),
         nullptr,
         storing(MenuField::kCommand, 46),
         takesPath},
    };
  }

  // The first step of both the add-on and the patch lists. The main menu has a title step of its
  // own, because its ID comes first and its fields stand lower on the screen.
  FieldStep titleStep() {
    return {TitlePrompt(menuName_),
            {{6, install::kAddonTitleHeading}, {16, kTitleNote}, {17, kTitleTooLong}},
            field(MenuField::kTitle, 5, 75, 74),
            nullptr,
            storing(MenuField::kTitle, 74),
            nullptr};
  }

  std::vector<FieldStep> addonSteps() {
    return {
        titleStep(),
        {PathPrompt(menuName_), kAddonPathNotes, field(MenuField::kPath, 7, 75, 74), nullptr, storingPath(75), nullptr,
         [&screen = screen_, &start = start_](const std::string& text) {
           return MissingFolderQuestion(screen, start, text, "addon");
         }},
        {CommandPrompt(menuName_), kAddonCommandNotes, field(MenuField::kCommand, 9, 47, 46), nullptr,
         storing(MenuField::kCommand, 46), nullptr},
        {"Enter the number of seconds to display the end screen of your new entry...", kDelayNotes,
         field(MenuField::kDelay, 11, 3, 2), CheckDelayField,
         [&table = table_, slot = slot_](const std::string& text) {
           // Stores the form StoredDelay gives, not the raw text, as the add-on settings screen
           // does too, so a delay looks the same in the file whichever way it was entered.
           table.setField(slot, MenuField::kDelay, StoredDelay(text));
         },
         nullptr},
    };
  }

  // Title and ID make up a whole graphics entry; a levels entry goes on to the command extension.
  std::vector<FieldStep> patchSteps(bool levels) {
    std::vector<FieldStep> steps = {
        titleStep(),
        {"Enter a 3-character ID for your new entry on the " + menuName_ + " menu...",
         {{16, "Note: The 3-character ID must be unique to " + menuName_ + "."}, {17, kFourthIdCharacterText}},
         field(MenuField::kId, 7, 4, 3),
         [&ids = patchIds_](const std::string& text) { return PatchIdRefusalOf(text, ids); },
         storing(MenuField::kId, 3, true),
         nullptr},
    };
    if (!levels) return steps;
    // The field has 33 cells for an extension of at most 32 characters. There is no check here, so
    // an empty extension is stored as it is.
    steps.push_back({"Enter the optional command extension for the new level entry...",
                     {{15, "Use this field for levels that start at an odd place, for instance"},
                      {16, "to start at episode 4 of Wolfenstein 3-D, enter: -tedlevel 30 hard"},
                      {18, "This optional command extension will be unique to these new levels."},
                      {19, "Global command parameters should be specified in TARNDECK.CFG."},
                      {21, "The optional command extension may be up to 32 characters long."},
                      {22, kExtensionTooLongText}},
                     field(MenuField::kExtension, 9, 33, 32),
                     nullptr,
                     storing(MenuField::kExtension, 32),
                     nullptr});
    return steps;
  }

  RunScreen& screen_;
  const StartFolder& start_;
  EditTable& table_;
  int slot_;
  // A lambda that captures this member by reference binds to the caller's vector, not to the
  // builder, and so stays valid after the builder has gone.
  const std::vector<std::string>& patchIds_;
  std::string menuName_;
};

}  // namespace

std::vector<FieldStep> AddStepsOf(RunScreen& screen, const StartFolder& start, EditTable& table, int slot,
                                  const std::vector<std::string>& patchIds) {
  // The builder is a temporary that ends with this statement while its steps live on. A new step
  // must therefore never capture `this` or a reference to menuName_, the one member that is a
  // string of its own.
  return NewEntry(screen, start, table, slot, patchIds).steps();
}

const std::vector<MainMenuIdRow>& MainMenuIdRows() {
  // Filled on the first call and kept for the whole run, so callers may hold the reference. The
  // order of the rows is the order in which the free IDs are listed on screen.
  static const std::vector<MainMenuIdRow> rows = [] {
    std::vector<MainMenuIdRow> table;
    // Sorting pointers puts the games in list order and leaves the constant table kGames as it is.
    std::vector<const install::GameEdition*> games;
    for (const install::GameEdition& game : install::kGames) games.push_back(&game);
    std::sort(games.begin(), games.end(), [](const install::GameEdition* a, const install::GameEdition* b) {
      return a->idListPlace < b->idListPlace;
    });
    for (const install::GameEdition* game : games) {
      const std::string id(game->id);
      table.push_back({id, id + " " + std::string(game->label) + " patch swapper"});
    }
    // Added after the sort, so these fixed IDs follow the games whatever places those have.
    table.insert(table.end(), {{"ADD", "ADD Standalone add-ons / TCs"},
                               {"FAQ", "FAQ Wolf 3-D / SoD FAQ browser"},
                               {"TIP", "TIP Player Tips browser"},
                               {"CHT", "CHT Cheat Keys browser"},
                               {"END", "END TarnDeck exit"}});
    // The loop runs over characters, so the digit can be appended directly: '3' gives the ID "TD3"
    // and the line "TD3 TARNDEC3.TXT browser".
    for (char digit = '1'; digit <= '7'; ++digit) {
      const std::string id = std::string("TD") + digit;
      table.push_back({id, id + " TARNDEC" + digit + ".TXT browser"});
    }
    return table;
  }();
  return rows;
}

}  // namespace td
