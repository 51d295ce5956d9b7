#pragma once
// The keys the pseudo-terminal tests press, by name: the bytes a terminal of
// the kind each test opens sends for them (an xterm's, unless named for
// another), so that a test reads as the keys a user presses and no test
// spells an escape sequence of its own. MoveToEntry() moves a menu's
// highlight to the entry shown as a text, reading the screen, so that a test
// names the entry it goes to instead of counting the rows above it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/pty_terminal.h"

namespace td::test::pty_key {

// Cursor keys and their neighbours, as an xterm sends them in normal mode.
inline const std::string kUp = "\x1b[A";
inline const std::string kDown = "\x1b[B";
inline const std::string kRight = "\x1b[C";
inline const std::string kLeft = "\x1b[D";
inline const std::string kHome = "\x1b[H";
inline const std::string kEnd = "\x1b[F";
inline const std::string kPgUp = "\x1b[5~";
inline const std::string kPgDn = "\x1b[6~";
inline const std::string kF10 = "\x1b[21~";
// A vt100's F10, as its terminal description gives it.
inline const std::string kVt100F10 = "\x1bOx";

inline const std::string kEnter = "\r";
inline const std::string kEsc = "\x1b";
inline const std::string kSpace = " ";
inline const std::string kCtrlC = "\x03";
inline const std::string kCtrlZ = "\x1a";

// The same keys reported by a terminal that speaks the progressive keyboard
// protocol (PtyOptions::keyboardProtocol).
inline const std::string kReportedCtrlDown = "\x1b[1;5B";
inline const std::string kReportedEsc = "\x1b[27u";
inline const std::string kReportedCtrlZ = "\x1b[122;5u";

}  // namespace td::test::pty_key

namespace td::test {

// The keys one after the other, as one write to the terminal.
template <typename... Keys>
std::string Pressed(const Keys&... keys) {
  std::string bytes;
  (bytes.append(keys), ...);
  return bytes;
}

// A line typed, then Enter.
inline std::string Entered(const std::string& text) { return text + pty_key::kEnter; }

// `key` pressed `times` times.
std::string PressedTimes(const std::string& key, int times);

// The row of the menu frame (5 to 23) showing `title` alone, between blanks;
// 0 when no row or more than one does.
int EntryRow(const PtyTerminal& term, const std::string& title);

// Whether the menu's highlight is on the row showing `title` alone.
bool EntryLit(const PtyTerminal& term, const std::string& title);

// Waits for a menu under `heading` (on row 1) showing `entries` in this order
// on rows of its frame, wherever other entries stand around them, with the
// highlight on `litEntry` alone.
::testing::AssertionResult MenuLitOn(PtyTerminal& term, const std::string& heading,
                                     const std::vector<std::string>& entries, const std::string& litEntry,
                                     int timeoutMs = PtyTerminal::kDefaultWaitMs);

// Presses Up or Down until the highlight of the menu frame (rows 5 to 23)
// is on the one row showing `title` alone, waiting for the program's redraw
// after each key. Fails, with the screen, when the title is on no row or on
// several, when no single row is lit, or when a key changes nothing.
::testing::AssertionResult MoveToEntry(PtyTerminal& term, const std::string& title);

}  // namespace td::test
