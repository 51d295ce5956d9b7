#pragma once
// A name from outside (an archive's entry, a folder's file) as tarn prints it
// on the terminal: control characters (C0, DEL, the C1 controls such as
// CSI) and bytes that are no UTF-8 are shown escaped (\x1b, \n), so that no
// name can move the cursor, clear the screen or change the terminal.
#include <string>
#include <string_view>

namespace td {

std::string ShownName(std::string_view name);

}  // namespace td
