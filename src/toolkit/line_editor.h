#pragma once
// The line editor field: one line of text edited in place on the screen, in
// a field exactly as wide as the text handed in. While editing, the field's
// characters live only in the screen cells, so the caller's text stays as it
// was until the end and the restore key can bring it back. The key that ends
// editing is handed back for the caller to give it a meaning.
#include <string>
#include <vector>

#include "platform/terminal/key_codes.h"
#include "toolkit/key_bar.h"
#include "toolkit/toolkit.h"

namespace td {

// What every field of the program uses: drawn bright white on black, and
// black on black once it ends, so the field vanishes until the caller redraws.
constexpr int kFieldEditAttribute = 15;
constexpr int kFieldExitAttribute = 0;

// Enter accepts: the ending of a field that takes what it was given on any key.
const std::vector<KeyBarLabel>& AcceptEndingLabels();

// Edits `text` in the field at `row`, `leftColumn` (1-based, the field must
// fit its row: cells past column 80 read as blanks and take no writes). The
// cursor starts at `cursorColumn`, clamped into the field; the mode starts as
// insert when the screen's cursor has the insert shape on entry, else as
// overwrite, and Ins toggles it for this call. Only the low byte of each
// attribute counts; 255 keeps the attributes on screen, as everywhere in the
// toolkit.
//
// Keys: characters 32-255 are typed (in insert mode the cells from the
// cursor on move right and the last one is lost); typing into the last cell
// ends editing with that character's code, so a field of width n takes at
// most n - 1 typed characters. Backspace, Del, Left, Right, Home, End, Ins,
// Alt-C (clear) and Alt-R (the text handed in again) edit; Backspace and Left
// on the first cell and Right on the last end editing with their own codes.
// Every other key ends editing with its KeyCode: a control key's code
// (key::kEnter 13, key::kEsc 27, key::kTab 9, key::kBackspace 8), minus an
// extended key's scan code (key::kUp -72, key::kDown -80, key::kPgUp -73,
// key::kPgDn -81, key::kLeft -75, key::kRight -77, key::kF1 -59 ...).
//
// While the field is edited row 25 holds its key bar: the field's own keys
// (Ins, Alt-C, Alt-R), then `endings`, what the caller makes of the keys
// that end editing; at the end row 25 is as it was. A click on a label
// reads as its key, a click on a cell of the field moves the cursor there,
// and every other mouse event is passed by.
//
// At the end `exitKey` holds that key, `text` the field's characters (same
// length, trailing blanks included), every field cell has the exit attribute
// and the cursor has its shape and visibility of entry again. An empty text
// returns at once: no key is read and `text` and `exitKey` stay as they are.
void LineEditor(Toolkit& toolkit, std::string& text, KeyCode& exitKey, int exitAttribute, int editAttribute, int row,
                int leftColumn, int cursorColumn, const std::vector<KeyBarLabel>& endings = AcceptEndingLabels());

// The key bar of a field: its own keys, then the endings, as the field
// shows it.
KeyBar FieldKeyBar(const std::vector<KeyBarLabel>& endings);

}  // namespace td
