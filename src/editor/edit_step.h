#pragma once
// The editor's dialogs of fields on the toolkit's field engine
// (toolkit/field_steps.h): the screens every dialog shares, the key rules
// of the editing dialogs, and the steps' places in a record of the edit
// table. A dialog is then a table of steps: add entries, the add-on and the
// main-menu settings, and the patch ID.
#include <cstddef>
#include <optional>
#include <string>

#include "editor/edit_table.h"
#include "platform/terminal/key_codes.h"
#include "toolkit/field_steps.h"
#include "toolkit/list_menu.h"

namespace td {

// Of a path's columns the editor shows and edits the first 74; a stored
// path clears the rest of its column, and a longer one is pointed out when
// its field opens.
constexpr int kEditedPathWidth = 74;
// Headings name an entry by the first 37 characters of its title.
constexpr std::size_t kEntryNameLength = 37;

// The field of a step on `row` over a field of the table's kind of file:
// the later screens show `shown` characters from its first column, the field
// is `edited` cells wide and starts with `read` characters of the record,
// out of the field's whole column.
StepField FieldOver(const EditTable& table, install::MenuField field, int row, int shown, int read, int edited);

// What the status rows say when a field opens on a column holding more
// than the field shows.
std::string LongerThanShownText(int stored, int shown);

// A dialog over record `slot`: its screens are built on the background and
// the menu frame under the step's prompt, the answers and refusals go to the
// status rows in the screen's colours.
FieldDialog EditDialog(RunScreen& screen, const EditTable& table, int slot, StepKeys keys);
// As EditDialog, with the entry's title on row 5 of every screen: the
// settings and the ID of an entry chosen from a list.
FieldDialog EntryDialog(RunScreen& screen, const EditTable& table, int slot, const std::string& title, StepKeys keys);

// The question of a path step: a folder that does not exist now is named
// on the status rows, and stored only when Enter confirms it (a drive may
// be mounted later). Nothing for a blank path or a folder that exists. A
// path without a drive is taken on the drive the launcher starts from.
// `starts` is what the folder is for ("game", "addon", "browser").
std::optional<Refusal> MissingFolderQuestion(RunScreen& screen, const StartFolder& start, const std::string& field,
                                             const std::string& starts);

// A path as the editor stores it: as typed, but for the drive letter in
// upper case. A Linux folder's name is case-sensitive, so the file keeps
// what the user typed ("/home/ann/Cool Mod" stays so).
std::string StoredPath(const std::string& typed);

// How the list an entry was chosen from goes on after its dialog.
ListMenuStep ListStepAfter(FieldDialogEnd end);

// The add-on settings' keys: Enter accepts; ? and / start the step again;
// Esc, Q, q and F10 go back to the list; F1, F2, M and m answer and start
// the step again; any other key is an invalid selection and the step again.
const StepKeys& EditStepKeys();
StepEnding EditStepEnding(KeyCode key);

void ShowStepAnswer(RunScreen& screen, StepAnswer answer);

// Exactly `width` characters of a record from the first column of a field
// (blank-padded), whatever the field's own width.
std::string ColumnsFrom(const EditTable& table, int slot, install::MenuField field, int width);
// The width of a field of the table's kind of file.
int FieldWidth(const EditTable& table, install::MenuField field);
// The title cut to `length` characters, trailing blanks removed.
std::string EntryName(const std::string& title, std::size_t length = kEntryNameLength);

}  // namespace td
