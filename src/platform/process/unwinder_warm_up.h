#pragma once
// A statically linked program registers its whole table of call frames with
// the C++ runtime's unwinder, which sorts it at the first exception thrown:
// about 7000 entries, two and a half milliseconds. The menu program ends
// every run with an exception (the end of the run unwinds its menus), so
// that sorting would fall on every choice that ends it, a launch included.
// WarmUp() has it done at a moment when nothing waits: one exception thrown
// and caught. Cheap after the first call, and in a program linked
// dynamically, whose unwinder searches a sorted table from the start.
namespace td::unwinder {

void WarmUp();

}  // namespace td::unwinder
