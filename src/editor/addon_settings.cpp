#include "editor/addon_settings.h"

#include <vector>

#include "editor/edit_step.h"
#include "editor/end_screen_delay.h"
#include "editor/entry_list_screen.h"
#include "platform/text/text.h"
#include "program/layout.h"
#include "toolkit/dos_services.h"

namespace td {
namespace {

using install::MenuField;

constexpr int kDelayWidth = 2;

const std::vector<StepLine> kPathNotes = {
    {16, "Note: The path must include the drive letter, colon, and backslashes."},
    {17, "Example: C:\\TARNDECK\\CHOKAGE"},
    {19, "Win9x users: use the DOS folder aliases, not the long folder names."},
    {20, "Example: C:\\PROGRA~1\\TARNDECK\\ESIAM, not C:\\Program Files\\TarnDeck\\Esiam"},
};
const std::vector<StepLine> kCommandNotes = {
    {10, "Command       SSID"},
    {16, "Note: The command would be whatever you use to launch the addon."},
    {17, "Example: wolf3d -goobers -nowait -normal -tedlevel 30"},
    {19, "See the Wolf 3-D / SoD FAQ for what these switches actually do."},
    {21, "Note that not all addons will allow these particular switches"},
    {23, "Batch file references must be preceded by CALL, eg CALL CHOKAGE"},
};
const std::vector<StepLine> kDelayNotes = {
    {16, "Note: valid values are 1 - 99 seconds. The user will be able to leave"},
    {17, "the end screen before it terminates by pressing the escape key."},
    {19, "Entering 0 will display the end screen forever until a key is pressed."},
    {21, "To bypass the end screen altogether, leave this field blank."},
};
const std::vector<StepLine> kSummaryNotes = {{16, "Press any key to continue."}};

// A delay the launcher would not honour: said on the status rows, then a key.
// The three field steps and the summary for record `slot`.
class AddonSteps {
 public:
  AddonSteps(Run& run, EditTable& table, int slot) : run_(run), table_(table), slot_(slot) {}

  std::vector<EditStepPlan> plans() {
    return {{[this] { return pathStep(); },
             [this](const std::string& field) {
               table_.setField(slot_, MenuField::kPath, text::UpperCased(field.substr(0, kEditedPathWidth)));
               return true;
             }},
            {[this] { return commandStep(); },
             [this](const std::string& field) {
               table_.setField(slot_, MenuField::kCommand, field);
               return true;
             }},
            {[this] { return delayStep(); }, [this](const std::string& field) { return acceptDelay(field); }},
            {[this] { return summary(); }, nullptr}};
  }

 private:
  std::string name() const { return EntryName(table_.title(slot_)); }
  std::string path() const { return ColumnsFrom(table_, slot_, MenuField::kPath, kEditedPathWidth); }
  std::string command() const {
    return ColumnsFrom(table_, slot_, MenuField::kCommand, FieldWidth(table_, MenuField::kCommand));
  }
  std::string delay() const { return ColumnsFrom(table_, slot_, MenuField::kDelay, kDelayWidth); }

  // A field one blank wider than its value takes the value's full width.
  EditStepScreen pathStep() const {
    return {"Edit the path to " + name() + "...", table_.title(slot_), {}, kPathNotes, 7, path() + " "};
  }
  EditStepScreen commandStep() const {
    return {"Edit the command for " + name() + "...", table_.title(slot_), {{7, path()}}, kCommandNotes, 9,
            command()};
  }
  EditStepScreen delayStep() const {
    return {"Edit the end screen delay parameter for " + name() + "...",
            table_.title(slot_),
            {{7, path()}, {9, command()}},
            kDelayNotes,
            11,
            delay() + " "};
  }
  EditStepScreen summary() const {
    return {"If these changes are correct, remember to save them...",
            table_.title(slot_),
            {{7, path()}, {9, command()}, {11, delay()}},
            kSummaryNotes,
            0,
            {}};
  }

  bool acceptDelay(const std::string& field) {
    const std::string delay = EndScreenDelay(field);
    if (!IsStorableDelay(delay)) {
      ShowDelayRefusal(run_, RightTrimmed(field));
      return false;
    }
    table_.setField(slot_, MenuField::kDelay, delay);
    return true;
  }

  Run& run_;
  EditTable& table_;
  int slot_;
};

}  // namespace

void EditAddonSettings(Run& run, EditTable& table) {
  EntryListScreen list(run, table, "Choose an addon entry to edit...");
  list.prepare = [&table](bool) {
    for (int slot = 1; slot <= table.count(); ++slot)
      table.title(slot) = ColumnsFrom(table, slot, MenuField::kTitle, kEditTitleWidth);
    return table.count();
  };
  list.choose = [&run, &table, &list](std::int16_t& selection) {
    if (selection < 1 || selection > list.count()) {
      ShowInvalidSelection(run);
      return ListMenuStep::kStay;
    }
    list.returnPosition = selection;
    AddonSteps steps(run, table, selection);
    const std::vector<EditStepPlan> plans = steps.plans();
    return RunEditSteps(run, plans, EditStepEnding);
  };
  list.run();
}

}  // namespace td
