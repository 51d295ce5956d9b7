#include "editor/main_menu_settings.h"

#include <algorithm>

#include "editor/entry_list_screen.h"
#include "install/game_ids.h"
#include "platform/dos/dos_errors.h"
#include "program/layout.h"

namespace td {
namespace {

using install::MenuField;

const std::vector<StepKeyRule>& MainMenuRules() {
  static const std::vector<StepKeyRule> rules = {
      {{key::kEnter}, {StepOutcome::kAccept}},
      {{key::kEsc, 'Q', 'q', key::kF10}, {StepOutcome::kLeave}},
  };
  return rules;
}

const std::vector<StepLine> kPathNotes = {
    {16, "Note: The path must include the drive letter, colon, and backslashes."},
    {17, "Example: C:\\TARNDECK\\CHOKAGE"},
    {19, "Suggestion: use the DOS folder aliases, not the long folder names."},
    {20, "Example: C:\\PROGRA~1\\TARNDECK\\ESIAM, not C:\\Program Files\\TarnDeck\\Esiam"},
};
const std::vector<StepLine> kBrowserPathNotes = {
    {22, "If the text file browser is in your command path, or in the TarnDeck"},
    {23, "directory, a path is not necessary here."},
};
const std::vector<StepLine> kMenuTitleNotes = {{16, "This title will appear over the main menu."}};
const std::vector<StepLine> kCommandNotes = {
    {16, "Note: The command would be whatever you use to launch the game."},
    {17, "Example: wolf3d -goobers -nowait -normal -tedlevel 30"},
    {19, "See the Wolf 3-D / SoD FAQ for what these switches actually do."},
    {21, "Batch file references must be preceded by CALL, eg CALL BSTONE"},
};
const std::vector<StepLine> kSwitchesNotes = {
    {16, "Note: The switches would come after the file to be browsed."},
    {17, "Example: edit readme.txt /r /h"},
    {19, "Switches are not always necessary."},
};
const std::vector<StepLine> kSummaryNotes = {{16, "Press any key to continue."}};

std::vector<StepLine> Joined(std::vector<StepLine> lines, const std::vector<StepLine>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

// The steps of one setting; every accepted field also makes its entry the
// one R brings back.
class SettingSteps {
 public:
  SettingSteps(EditTable& table, const SettingEntry& entry, std::int16_t number, std::int16_t& returnPosition)
      : table_(table), entry_(entry), number_(number), returnPosition_(returnPosition) {}

  std::vector<EditStepPlan> plans() {
    std::vector<EditStepPlan> plans;
    if (entry_.kind == SettingKind::kMenuTitle) {
      plans.push_back({[this] { return menuTitleStep(); }, storing(MenuField::kTitle, kEditTitleWidth)});
    } else {
      plans.push_back({[this] { return pathStep(); }, storing(MenuField::kPath, kEditedPathWidth)});
      plans.push_back({[this] { return commandStep(); }, storing(MenuField::kCommand, commandWidth())});
    }
    if (entry_.kind == SettingKind::kBrowser)
      plans.push_back({[this] { return switchesStep(); }, storing(MenuField::kTitle, kEditTitleWidth)});
    plans.push_back({[this] { return summary(); }, nullptr});
    return plans;
  }

 private:
  int commandWidth() const { return FieldWidth(table_, MenuField::kCommand); }
  std::string path() const { return ColumnsFrom(table_, entry_.record, MenuField::kPath, kEditedPathWidth); }
  std::string title() const { return ColumnsFrom(table_, entry_.record, MenuField::kTitle, kEditTitleWidth); }
  std::string command(int width) const { return ColumnsFrom(table_, entry_.record, MenuField::kCommand, width); }

  // The first `width` characters of the field into the field's columns, as typed.
  std::function<bool(const std::string&)> storing(MenuField field, int width) {
    return [this, field, width](const std::string& text) {
      returnPosition_ = number_;
      table_.setField(entry_.record, field, text.substr(0, static_cast<std::size_t>(width)));
      return true;
    };
  }

  EditStepScreen step(std::string heading, std::vector<StepLine> shown, std::vector<StepLine> notes, int row,
                      std::string field) const {
    return {std::move(heading), entry_.title, std::move(shown), std::move(notes), row, std::move(field)};
  }
  EditStepScreen pathStep() const {
    const bool browser = entry_.kind == SettingKind::kBrowser;
    return step("Edit the path to " + EntryName(entry_.title) + "...", {},
                browser ? Joined(kPathNotes, kBrowserPathNotes) : kPathNotes, 7, path());
  }
  EditStepScreen menuTitleStep() const { return step("Edit the main menu title...", {}, kMenuTitleNotes, 7, title()); }
  // The field holds the column behind the command as well, so the command
  // takes its full width; that column is shown but never written.
  EditStepScreen commandStep() const {
    return step("Edit the command for " + RightTrimmed(entry_.title) + "...", {{7, path()}}, kCommandNotes, 9,
                command(commandWidth() + 1));
  }
  EditStepScreen switchesStep() const {
    return step("Edit the switches for the text file browser...", {{7, path()}, {9, command(commandWidth())}},
                kSwitchesNotes, 11, title());
  }
  // The values of the kind's own steps.
  EditStepScreen summary() const {
    std::vector<StepLine> shown;
    if (entry_.kind == SettingKind::kMenuTitle) {
      shown = {{7, title()}};
    } else {
      shown = {{7, path()}, {9, command(commandWidth())}};
      if (entry_.kind == SettingKind::kBrowser) shown.push_back({11, title()});
    }
    return step("If these changes are correct, remember to save them...", shown, kSummaryNotes, 0, {});
  }

  EditTable& table_;
  const SettingEntry& entry_;
  std::int16_t number_;
  std::int16_t& returnPosition_;
};

void ReportSurplusRecords(Run& run, const EditTable& table) {
  if (table.count() <= kSettingsRecordRoom) return;
  run.toolkit.raise(dos_error::kSubscriptOutOfRange,
                    table.fileName() + " has " + std::to_string(table.count()) + " lines; the settings of the first " +
                        std::to_string(kSettingsRecordRoom) + " are listed.");
}

}  // namespace

std::vector<SettingEntry> MainMenuSettingsList(const EditTable& table) {
  std::vector<SettingEntry> entries;
  const int records = std::min(table.count(), kSettingsRecordRoom);
  for (int record = 1; record <= records; ++record) {
    // The ID as stored: a game's ID in lower case is no setting here.
    const std::string id = table.record(record).substr(0, 3);
    if (install::IsGameId(id))
      entries.push_back({record, SettingKind::kGame, ColumnsFrom(table, record, MenuField::kTitle, kEditTitleWidth)});
    else if (id == install::kBrowserLineId)
      entries.push_back({record, SettingKind::kBrowser, FixedText("Text file Browser", kEditTitleWidth)});
    else if (id == install::kTitleLineId)
      entries.push_back({record, SettingKind::kMenuTitle, FixedText("Main Menu Title", kEditTitleWidth)});
  }
  return entries;
}

StepEnding MainMenuStepEnding(KeyCode key) {
  return EndingOf(MainMenuRules(), key, {StepOutcome::kAgain, StepAnswer::kInvalidSelection});
}

void EditMainMenuSettings(Run& run, EditTable& table) {
  EntryListScreen list(run, table, "Choose an entry to edit...");
  list.find = false;
  list.firstPageAlways = true;
  std::vector<SettingEntry> entries;
  // Rebuilt at every redraw, so the list shows the titles as they now are.
  list.prepare = [&table, &entries](bool) {
    entries = MainMenuSettingsList(table);
    for (std::size_t i = 0; i < entries.size(); ++i) table.title(static_cast<int>(i) + 1) = entries[i].title;
    return static_cast<int>(entries.size());
  };
  list.choose = [&run, &table, &list, &entries](std::int16_t& selection) {
    if (selection < 1 || selection > list.count()) {
      ShowInvalidSelection(run);
      return ListMenuStep::kStay;
    }
    SettingSteps steps(table, entries.at(static_cast<std::size_t>(selection - 1)), selection, list.returnPosition);
    const std::vector<EditStepPlan> plans = steps.plans();
    return RunEditSteps(run, plans, MainMenuStepEnding);
  };
  ReportSurplusRecords(run, table);
  list.run();
}

}  // namespace td
