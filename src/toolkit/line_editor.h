#pragma once
// The line editor field: one line of text edited in place on the screen.
// While editing, the field's characters live only in the screen cells, so
// the text handed in stays as it was and the restore key can bring it back.
// The text and the key that ended editing are handed back for the caller to
// give the key a meaning.
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/key_codes.h"
#include "toolkit/field_place.h"
#include "toolkit/key_bar.h"
#include "toolkit/toolkit.h"

namespace td {

// What every field of the program uses: drawn bright white on black, and
// black on black once it ends, so the field vanishes until the caller redraws.
constexpr int kFieldEditAttribute = 15;
constexpr int kFieldExitAttribute = 0;
constexpr FieldColours kFieldColours{kFieldExitAttribute, kFieldEditAttribute};

// Enter accepts: the ending of a field that takes what it was given on any key.
const std::vector<KeyBarLabel>& AcceptEndingLabels();

// How editing ended: the field's characters (the field's width of them,
// trailing blanks included) and the key that ended it. A field of no cells
// reads no key: `ended` is false and `text` is empty.
struct FieldEdit {
  std::string text;
  KeyCode exitKey = 0;
  bool ended = false;
};

// Edits `text` in the field at `place`, blank-padded or cut to its width (the
// field must fit its row: cells past column 80 read as blanks and take no
// writes). The mode starts as insert when the screen's cursor has the insert
// shape on entry, else as overwrite, and Ins toggles it for this call. The
// field is drawn in the highlight attribute while it is edited and left in
// the normal one.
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
// At the end every field cell has the normal attribute and the cursor has
// its shape and visibility of entry again. A field of no cells returns at
// once and leaves the screen as it was.
FieldEdit LineEditor(Toolkit& toolkit, const FieldPlace& place, std::string_view text,
                     const FieldColours& colours = kFieldColours,
                     const std::vector<KeyBarLabel>& endings = AcceptEndingLabels());

// The key bar of a field: its own keys, then the endings, as the field
// shows it.
KeyBar FieldKeyBar(const std::vector<KeyBarLabel>& endings);

}  // namespace td
