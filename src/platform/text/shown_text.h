#pragma once
// A name from outside (an archive's entry, a folder's file, a title from a
// list) as tarn prints it on the terminal: control characters (C0, DEL, the
// C1 controls such as CSI) and bytes that are no UTF-8 are shown escaped
// (\x1b, \n), so that no name can move the cursor, clear the screen or
// change the terminal. Every line tarn and the menu program print outside
// the menu screen passes its names (or the whole line) through it; a line
// already shown comes out the same.
#include <string>
#include <string_view>

namespace td {

std::string ShownName(std::string_view name);

// `text` as one word of a command line for the shell, so that a printed
// command can be pasted as it stands: in single quotes (each ' written as
// '\''), or, where it holds a control character or a byte that is no
// UTF-8, in $'...' with those written as escapes, so that the line shows
// nothing raw on the terminal and the shell still reads back every byte.
std::string ShellQuoted(std::string_view text);

}  // namespace td
