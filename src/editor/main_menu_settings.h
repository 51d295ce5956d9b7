#pragma once
// The main menu's fifth edit entry: the settings TARNDECK.CFG holds besides
// its items (each game's folder and command, the text browser's folder,
// program and switches, and the main menu's title), chosen from a short
// list in file order and edited one field a screen. Every accepted field
// goes into the record at once; only "Save changes" writes the file, and
// the main menu then reads it again.
#include <string>
#include <vector>

#include "editor/edit_operations.h"
#include "editor/edit_step.h"
#include "editor/edit_table.h"

namespace td {

void EditMainMenuSettings(EditSession& session);

enum class SettingKind { kGame, kBrowser, kMenuTitle };

struct SettingEntry {
  int record = 0;
  SettingKind kind = SettingKind::kGame;
  std::string title;  // 74 characters, as the list shows it
};

// The records whose settings the list can offer: the first 25. A longer
// file is reported once when the list opens, and only these are listed.
constexpr int kSettingsRecordRoom = 25;

// One entry for every record (of the first 25) whose ID, exactly as stored,
// is a game's (with the item's title), TXT ("Text file Browser") or BAT
// ("Main Menu Title"), in file order; other records are not listed.
std::vector<SettingEntry> MainMenuSettingsList(const EditTable& table);

// The ending keys of its fields: Enter accepts; Esc, Q, q and F10 go back to
// the list; any other key (F1, ? and / too) is an invalid selection and the
// same step again.
StepEnding MainMenuStepEnding(KeyCode key);

}  // namespace td
