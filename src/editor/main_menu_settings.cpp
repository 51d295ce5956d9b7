/*
 * Builds the list of settings held in the main menu's records and edits the chosen one through a
 * field dialog. On each redraw the list's prepare step derives the entries and titles from the
 * edit table afresh. Choosing an entry makes a SettingSteps for its record, and the dialog's
 * accepted fields go straight back to that record and to the list's return position. The entries,
 * the titles and the table are shared by reference between these callbacks, so they have to
 * outlive the list's run.
 */
#include "editor/main_menu_settings.h"

#include <algorithm>

#include "editor/editor_texts.h"
#include "editor/entry_list_screen.h"
#include "install/game_ids.h"
#include "platform/dos/dos_errors.h"
#include "toolkit/layout.h"

namespace td {
namespace {

using install::MenuField;

// Built on first use and shared by the dialogs and MainMenuStepEnding, so both answer a key alike.
const StepKeys& MainMenuKeys() {
  static const StepKeys keys = {{
      {{key::kEnter}, {StepOutcome::kAccept}},
      {{key::kEsc, 'Q', 'q', key::kF10}, {StepOutcome::kLeave}},
  }};
  return keys;
}

// Another name for the add-on path notes, not a copy: a change to those texts changes this screen
// too.
const std::vector<StepLine>& kPathNotes = kAddonPathNotes;
const std::vector<StepLine> kBrowserPathNotes = {
    {22, "If the text file browser is in your command path, or in the TarnDeck"},
    {23, "directory, a path is not necessary here."},
};
const std::vector<StepLine> kMenuTitleNotes = {{16, "This title will appear over the main menu."}};
const std::vector<StepLine> kCommandNotes = {
    {16, kGameCommandText}, {17, kSwitchExampleText}, {19, kSwitchesFaqText}, {21, kGameCallText}};
const std::vector<StepLine> kSwitchesNotes = {
    {16, "Note: The switches would come after the file to be browsed."},
    {17, "Example: edit readme.txt /r /h"},
    {19, "Switches are not always necessary."},
};

// `lines` is taken by value, so the shared notes passed in stay as they are.
std::vector<StepLine> Joined(std::vector<StepLine> lines, const std::vector<StepLine>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

// The steps of one setting; every accepted field also makes its entry the
// one R brings back.
class SettingSteps {
 public:
  // Keeps references to the entry and the return position, so both must outlive this object.
  SettingSteps(RunScreen& screen, const StartFolder& start, EditTable& table, const SettingEntry& entry,
               std::int16_t number, std::int16_t& returnPosition)
      : screen_(screen),
        start_(start),
        table_(table),
        entry_(entry),
        number_(number),
        returnPosition_(returnPosition) {}

  // A menu title gets one step, a game two (path, command) and the browser three (path, command,
  // switches). The storing callbacks hold `this`, so the object must live until the dialog has
  // ended.
  std::vector<FieldStep> steps() {
    std::vector<FieldStep> steps;
    const bool browser = entry_.kind == SettingKind::kBrowser;
    if (entry_.kind == SettingKind::kMenuTitle) {
      steps.push_back({"Edit the main menu title...", kMenuTitleNotes, titleField(), nullptr,
                       storing(MenuField::kTitle, kEditTitleWidth), nullptr});
    } else {
      steps.push_back({"Edit the path to " + EntryName(entry_.title) + "...",
                       browser ? Joined(kPathNotes, kBrowserPathNotes) : kPathNotes,
                       FieldOver(table_, MenuField::kPath, 7, kEditedPathWidth, kEditedPathWidth, kEditedPathWidth),
                       nullptr, storing(MenuField::kPath, kEditedPathWidth), nullptr,
                       [&screen = screen_, &start = start_, browser](const std::string& text) {
                         return MissingFolderQuestion(screen, start, text, browser ? "browser" : "game");
                       }});
      // The field holds the column behind the command as well, so the
      // command takes its full width; that column is shown but never written.
      const int width = commandWidth();
      steps.push_back({"Edit the command for " + RightTrimmed(entry_.title) + "...", kCommandNotes,
                       FieldOver(table_, MenuField::kCommand, 9, width, width + 1, width + 1), nullptr,
                       storing(MenuField::kCommand, width), nullptr});
    }
    // The browser's record keeps its switches in the title columns, which is why the list shows a
    // fixed text for it instead of that field.
    if (browser)
      steps.push_back({"Edit the switches for the text file browser...", kSwitchesNotes, titleField(11), nullptr,
                       storing(MenuField::kTitle, kEditTitleWidth), nullptr});
    return steps;
  }

 private:
  int commandWidth() const { return FieldWidth(table_, MenuField::kCommand); }
  StepField titleField(int row = 7) const {
    return FieldOver(table_, MenuField::kTitle, row, kEditTitleWidth, kEditTitleWidth, kEditTitleWidth);
  }

  // The first `width` characters of the field into the field's columns, as typed.
  std::function<void(const std::string&)> storing(MenuField field, int width) {
    // The command field is one character wider than `width`, so the cut drops that last column; a
    // shorter text passes whole.
    return [this, field, width](const std::string& text) {
      returnPosition_ = number_;
      table_.setField(entry_.record, field, text.substr(0, static_cast<std::size_t>(width)));
    };
  }

  RunScreen& screen_;
  const StartFolder& start_;
  EditTable& table_;
  const SettingEntry& entry_;
  std::int16_t number_;
  std::int16_t& returnPosition_;
};

void ReportSurplusRecords(RunScreen& screen, const EditTable& table) {
  // Exactly 25 records raise nothing; the 26th is the first to be reported.
  if (table.count() <= kSettingsRecordRoom) return;
  screen.toolkit.raise(dos_error::kSubscriptOutOfRange, table.fileName() + " has " + std::to_string(table.count()) +
                                                            " lines; the settings of the first " +
                                                            std::to_string(kSettingsRecordRoom) + " are listed.");
}

}  // namespace

std::vector<SettingEntry> MainMenuSettingsList(const EditTable& table) {
  std::vector<SettingEntry> entries;
  const int records = std::min(table.count(), kSettingsRecordRoom);
  for (int record = 1; record <= records; ++record) {
    // The ID as stored: a game's ID in lower case is no setting here.
    const std::string id = table.record(record).substr(0, 3);
    // `record` is the place in the file, not in the list: if records 1 and 3 are settings and
    // record 2 is not, list entry 2 carries record 3.
    if (install::IsGameId(id))
      entries.push_back({record, SettingKind::kGame, ColumnsFrom(table, record, MenuField::kTitle, kEditTitleWidth)});
    else if (id == install::kBrowserLineId)
      entries.push_back({record, SettingKind::kBrowser, FixedText("Text file Browser", kEditTitleWidth)});
    else if (id == install::kTitleLineId)
      entries.push_back({record, SettingKind::kMenuTitle, FixedText("Main Menu Title", kEditTitleWidth)});
  }
  return entries;
}

StepEnding MainMenuStepEnding(KeyCode key) { return MainMenuKeys().of(key); }

void EditMainMenuSettings(EditSession& session) {
  RunScreen& screen = session.screen;
  const StartFolder& start = session.start;
  EditTable& table = session.table;
  EntryTitles titles;
  EntryListScreen list(screen, titles, "Choose an entry to edit...");
  list.find = false;
  list.firstPageAlways = true;
  // Filled by prepare and read by choose.
  std::vector<SettingEntry> entries;
  // Rebuilt at every redraw, so the list shows the titles as they now are.
  list.prepare = [&table, &entries, &titles](bool) {
    // The assignment ends references into the old entries, so choose takes a new one at each call.
    entries = MainMenuSettingsList(table);
    // Titles beyond the new entries keep their old text; the returned count is what bounds the
    // list.
    for (std::size_t i = 0; i < entries.size(); ++i) titles.title(static_cast<int>(i) + 1) = entries[i].title;
    return static_cast<int>(entries.size());
  };
  list.choose = [&screen, &start, &table, &list, &entries](std::int16_t& selection) {
    // chooseOnlyEntries stays false here, so off-list selections do arrive. With an empty list the
    // count is 0 and every selection is refused, before at() could throw.
    if (selection < 1 || selection > list.count()) {
      ShowInvalidSelection(screen);
      return ListMenuStep::kStay;
    }
    const SettingEntry& entry = entries.at(static_cast<std::size_t>(selection - 1));
    // The return position goes in by reference: once one field is accepted, R leads here even if a
    // later step is left with Esc.
    SettingSteps steps(screen, start, table, entry, selection, list.returnPosition);
    FieldDialog dialog = EntryDialog(screen, table, entry.record, entry.title, MainMenuKeys());
    dialog.steps = steps.steps();
    dialog.summaryPrompt = kConfirmChangesText;
    dialog.summaryNotes = kSummaryNotes;
    return ListStepAfter(RunFieldDialog(screen.toolkit, dialog));
  };
  // Stands outside prepare, so redraws do not repeat the report.
  ReportSurplusRecords(screen, table);
  list.run();
}

}  // namespace td
