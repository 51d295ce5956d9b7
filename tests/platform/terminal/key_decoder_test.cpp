#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include "platform/terminal/terminfo_keys.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace td {
namespace {

// An empty key list means that the bytes must be swallowed without giving a key; decodeAll still
// checks that none of them are left over.
struct Case {
  std::vector<std::string> pieces;  // fed one after the other
  std::vector<KeyCode> keys;
};

// Feeds the pieces as separate reads, taking every key that is certain after
// each, and at the end lets the input go idle.
std::vector<KeyCode> decodeAll(const std::vector<std::string>& pieces, const std::vector<KeySequence>& terminal = {}) {
  KeyDecoder decoder;
  decoder.addSequences(terminal);
  std::vector<KeyCode> keys;
  for (const std::string& piece : pieces) {
    // Draining between pieces is what makes a split row differ from a joined one: for ESC, [ and A
    // in three reads, the first two must yield nothing and the third kUp. A decoder that took the
    // ESC at once would return kEsc here.
    decoder.feed(piece);
    while (auto key = decoder.next(false)) keys.push_back(*key);
  }
  while (auto key = decoder.next(true)) keys.push_back(*key);
  // Once next(true) has run dry nothing may be left waiting, which is how a row cut short, such as
  // ESC [ 1 ; 5, shows that its bytes were dropped.
  EXPECT_FALSE(decoder.hasPending());
  return keys;
}

std::string printable(const std::vector<std::string>& pieces) {
  std::string text;
  for (const std::string& piece : pieces) {
    if (!text.empty()) text += " | ";
    // The bytes are taken as unsigned so that those from 0x80 up print as positive numbers: 0xC3
    // appears as <195>, where a signed char would give <-61>.
    for (unsigned char c : piece) {
      if (c == 0x1b)
        text += "ESC";
      else if (c < 32 || c > 126)
        text += "<" + std::to_string(c) + ">";
      else
        text += static_cast<char>(c);
    }
  }
  return text;
}

void check(const std::vector<Case>& cases, const std::vector<KeySequence>& terminal = {}) {
  // An EXPECT, not an ASSERT, so that one wrong row does not hide the rows after it.
  for (const Case& c : cases) EXPECT_EQ(decodeAll(c.pieces, terminal), c.keys) << printable(c.pieces);
}

TEST(KeyDecoder, PlainAndControlBytes) {
  // The NUL row is built with a count because a plain literal starting with NUL would make an
  // empty string. The NUL itself gives no key.
  check({
      {{"aZ~ 1"}, {'a', 'Z', '~', ' ', '1'}},
      {{"\r"}, {key::kEnter}},
      {{"\n"}, {key::kEnter}},
      {{"\x7f"}, {key::kBackspace}},
      {{"\b"}, {key::kBackspace}},
      {{"\t"}, {key::kTab}},
      {{"\x03\x1a"}, {3, 26}},
      {{std::string(1, '\0') + "x"}, {'x'}},
  });
}

TEST(KeyDecoder, EscapeAndAltLetters) {
  // ESC O also begins sequences of other keys, so it reads as Alt+O only once the input is idle.
  // Some literals are split because a \x escape takes in every hex digit that follows: "\x1ba"
  // would be one escape, not ESC and a.
  check({
      {{"\x1b"}, {key::kEsc}},
      {{"\x1b\x1b"}, {key::kEsc, key::kEsc}},
      {{"\x1b", "\x1b"}, {key::kEsc, key::kEsc}},
      {{"\x1b\x1b\x1b"}, {key::kEsc, key::kEsc, key::kEsc}},
      {{"\x1bs"}, {key::kAltS}},
      {{"\x1b", "c"}, {key::kAltC}},
      {{"\x1bR"}, {key::kAltR}},
      {{"\x1bq\x1bp\x1b"
        "a\x1bl\x1bz\x1bm"},
       {-16, -25, -30, -38, -44, -50}},
      {{"\x1bO"}, {key::AltLetter('O')}},
      {{"\x1b"
        "1x"},
       {'x'}},  // no Alt code for a digit: dropped, not a stray '1'
      {{"\x1b\r"}, {}},
  });
}

TEST(KeyDecoder, CursorAndEditingKeys) {
  // Terminals spell the same key differently, and each spelling has to land on the same code: Home
  // alone comes in four forms here.
  check({
      {{"\x1b[A\x1b[B\x1b[C\x1b[D"}, {key::kUp, key::kDown, key::kRight, key::kLeft}},
      {{"\x1bOA\x1bOB\x1bOC\x1bOD"}, {key::kUp, key::kDown, key::kRight, key::kLeft}},
      {{"\x1b[1~\x1b[7~\x1b[H\x1bOH"}, {key::kHome, key::kHome, key::kHome, key::kHome}},
      {{"\x1b[4~\x1b[8~\x1b[F\x1bOF"}, {key::kEnd, key::kEnd, key::kEnd, key::kEnd}},
      {{"\x1b[2~\x1b[3~\x1b[5~\x1b[6~"}, {key::kIns, key::kDel, key::kPgUp, key::kPgDn}},
      {{"\x1b[Z"}, {key::kShiftTab}},
  });
}

TEST(KeyDecoder, FunctionKeysOfEachTerminal) {
  // The numbers have gaps (F5 is 15 but F6 is 17, F10 is 21 but F11 is 23), so one offset cannot
  // turn them into keys. In ESC [ [ A the second bracket does not end the sequence; stopping there
  // would leave a stray A as typing.
  check({
      {{"\x1bOP\x1bOQ\x1bOR\x1bOS"}, {key::kF1, key::kF2, key::kF3, key::kF4}},
      {{"\x1b[11~\x1b[12~\x1b[13~\x1b[14~"}, {key::kF1, key::kF2, key::kF3, key::kF4}},
      {{"\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E"}, {key::kF1, key::kF2, key::kF3, key::kF4, key::kF5}},
      {{"\x1b[15~\x1b[17~\x1b[18~\x1b[19~"}, {key::kF5, key::kF6, key::kF7, key::kF8}},
      {{"\x1b[20~\x1b[21~\x1b[23~\x1b[24~"}, {key::kF9, key::kF10, key::kF11, key::kF12}},
  });
}

TEST(KeyDecoder, ModifiersAreDropped) {
  // The modifier is the parameter after the semicolon, so ESC [ 1 ; 5 A is plain Up. The rxvt
  // forms carry it in the final byte instead, and a doubled ESC must give kUp alone, not kEsc and
  // then kUp.
  check({
      {{"\x1b[1;5A"}, {key::kUp}},
      {{"\x1b[1;2D"}, {key::kLeft}},
      {{"\x1b[3;5~"}, {key::kDel}},
      {{"\x1b[1;2P"}, {key::kF1}},
      {{"\x1b[15;2~"}, {key::kF5}},
      {{"\x1b[24;8~"}, {key::kF12}},
      {{"\x1b[2$\x1b[7^\x1b[8@"}, {key::kIns, key::kHome, key::kEnd}},  // rxvt
      {{"\x1b[a\x1bOd"}, {key::kUp, key::kLeft}},                       // rxvt
      {{"\x1b\x1b[A\x1b\x1bOP"}, {key::kUp, key::kF1}},                 // Alt on a special key
  });
}

TEST(KeyDecoder, ApplicationKeypad) {
  // Each final letter is the key's ASCII code plus 0x40: p is 0x70 for '0' (0x30), and M is 0x4D
  // for carriage return (0x0D).
  check({
      {{"\x1bOM"}, {key::kEnter}},
      {{"\x1bOp\x1bOy\x1bOk\x1bOm"}, {'0', '9', '+', '-'}},
  });
}

TEST(KeyDecoder, UnknownSequencesAreSwallowedWhole) {
  // A sequence without a key must vanish up to and including its final byte, or its tail would
  // read as typing. The bracketed paste markers 200 and 201 go this way and leave the text between
  // them. Forty or more parameter bytes, in one read or over three, are also discarded up to the
  // ~, so only q remains.
  check({
      {{"\x1b[99~x"}, {'x'}},
      {{"\x1b[?1;2c"}, {}},  // a device attributes reply
      {{"\x1b[200~hi\x1b[201~"}, {'h', 'i'}},
      {{"\x1b[[Z"}, {}},
      {{"\x1bOz\x1b[E"}, {}},
      {{"\x1b[1;5"}, {}},                                   // cut short, then idle
      {{"\x1b[1\ra"}, {key::kEnter, 'a'}},                  // broken off by a control byte
      {{"\x1b[" + std::string(40, '1') + "9;2~q"}, {'q'}},  // overlong
      {{"\x1b[" + std::string(20, '1'), std::string(20, ';'), "~q"}, {'q'}},
  });
}

TEST(KeyDecoder, SequencesSplitAcrossReads) {
  check({
      {{"\x1b", "[", "A"}, {key::kUp}},
      {{"\x1b", "[1", ";5", "A"}, {key::kUp}},
      {{"\x1b[1", "5~"}, {key::kF5}},
      {{"\x1b", "O", "P"}, {key::kF1}},
      {{"\x1b[", "[", "B"}, {key::kF2}},
      {{"\x1b[A", "x\x1bO", "B\r"}, {key::kUp, 'x', key::kDown, key::kEnter}},
      {{"\xC3", "\xA9"}, {0x82}},
      {{"\xE2\x94", "\x80"}, {0xC4}},
  });
}

// Each typed character the code page lacks is noted with what was typed for
// it, "" where nothing was; the characters it has, and broken bytes, are not.
TEST(KeyDecoder, TypedCharactersTheCodePageLacksAreNoted) {
  const struct {
    std::string typed;
    std::vector<std::string> noted;
  } cases[] = {
      {"Caf\xC3\xA9 Stra\xC3\x9F"
       "e",
       {}},
      {"1 \xE2\x80\x93 2", {"-"}},
      {"\xE2\x80\x9C"
       "Big\xE2\x80\x9D",
       {"\"", "\""}},
      {"Wait\xE2\x80\xA6 \xF0\x9F\x98\x80!", {"...", ""}},
      {"\xA9\xC3"
       "a",
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    KeyDecoder decoder;
    decoder.feed(c.typed);
    while (decoder.next(true)) {
    }
    EXPECT_EQ(decoder.takeStandIns(), c.noted);
    EXPECT_TRUE(decoder.takeStandIns().empty());
  }
}

TEST(KeyDecoder, Utf8CharactersBecomeCp437Bytes) {
  check({
      {{"\xC3\xA9"}, {0x82}},                // é
      {{"\xC3\x9F\xC3\xB1"}, {0xE1, 0xA4}},  // ß ñ
      {{"\xE2\x98\xBA"}, {1}},               // ☺
      {{"a\xE2\x82\xAC"
        "b"},
       {'a', 'E', 'U', 'R', 'b'}},                 // € has no byte: its stand-in is typed
      {{"\xE2\x80\x93"}, {'-'}},                   // en dash
      {{"\xE2\x80\x9C\xE2\x80\x9D"}, {'"', '"'}},  // curly double quotes
      {{"\xE2\x80\x99"}, {'\''}},                  // curly apostrophe
      {{"\xE2\x80\xA6"}, {'.', '.', '.'}},         // ellipsis
      {{"\xEF\xAC\x81"}, {'f', 'i'}},              // fi ligature
      {{"\xC4\x8D"}, {'c'}},                       // c with caron
      {{"\xE2\x80", "\x94x"}, {'-', 'x'}},         // em dash, in two reads
      {{"\xE4\xB8\xAD"}, {}},                      // 中
      {{"\xF0\x9F\x98\x80"
        "c"},
       {'c'}},
      {{"\xA9"
        "a"},
       {'a'}},  // stray continuation byte
      {{"\xC3"
        "a"},
       {'a'}},                         // cut short by another character
      {{"\xE2\x94"}, {}},              // cut short, then idle
      {{"\xC0\x80\xE0\x80\x80"}, {}},  // overlong forms
      {{"\xFF"
        "d"},
       {'d'}},
  });
}

// A vt100's keys as its terminal description gives them: F5 to F10 are
// application keypad sequences, which without the description read as the
// keypad's digits.
TEST(KeyDecoder, Vt100KeysFromItsTerminalDescription) {
  const std::vector<KeySequence> vt100 = TerminfoKeysOf("vt100");
  ASSERT_FALSE(vt100.empty()) << "no terminal description for vt100";
  // Registered sequences win over the built-in ones: ESC O x is F10 here and '8' in the check
  // without the description.
  check(
      {
          {{"\x1bOP\x1bOQ\x1bOR\x1bOS"}, {key::kF1, key::kF2, key::kF3, key::kF4}},
          {{"\x1bOt\x1bOu\x1bOv"}, {key::kF5, key::kF6, key::kF7}},
          {{"\x1bOl\x1bOw\x1bOx"}, {key::kF8, key::kF9, key::kF10}},
          {{"\x1bOA\x1bOB\x1bOD\x1bOC"}, {key::kUp, key::kDown, key::kLeft, key::kRight}},
          {{"\x1b", "O", "x"}, {key::kF10}},
          {{"\x1bOxq"}, {key::kF10, 'q'}},
          {{"\x1b[A\x1b[15~"}, {key::kUp, key::kF5}},  // xterm's keys still read
          {{"\x1b"}, {key::kEsc}},
      },
      vt100);
  // Without the description the same bytes are the keypad.
  check({{{"\x1bOt\x1bOx"}, {'4', '8'}}});
}

TEST(KeyDecoder, TerminfoKeysNameEveryCapability) {
  // The lookup returns the capability's own name in brackets, so each entry shows which capability
  // it was read from.
  const std::vector<KeySequence> keys = TerminfoKeys([](const char* name) { return std::string("<") + name + ">"; });
  const std::vector<std::pair<std::string, KeyCode>> expected = {
      {"<kf1>", key::kF1},     {"<kf10>", key::kF10},   {"<kf11>", key::kF11},      {"<kf12>", key::kF12},
      {"<kcuu1>", key::kUp},   {"<kcud1>", key::kDown}, {"<kcub1>", key::kLeft},    {"<kcuf1>", key::kRight},
      {"<khome>", key::kHome}, {"<kend>", key::kEnd},   {"<kpp>", key::kPgUp},      {"<knp>", key::kPgDn},
      {"<kich1>", key::kIns},  {"<kdch1>", key::kDel},  {"<kcbt>", key::kShiftTab},
  };
  for (const auto& [bytes, code] : expected) {
    auto found = std::find_if(keys.begin(), keys.end(), [&](const KeySequence& k) { return k.bytes == bytes; });
    // Fatal, because found is dereferenced next and end() must not be.
    ASSERT_NE(found, keys.end()) << bytes;
    EXPECT_EQ(found->key, code) << bytes;
  }
  EXPECT_TRUE(TerminfoKeys([](const char*) { return std::string(); }).empty());
}

// The terminal's own sequences come before the built-in tables, the longest
// first, and a sequence that may still grow into one waits for it.
TEST(KeyDecoder, TerminalSequencesAreMatchedLongestFirst) {
  // ESC [ 2 is a prefix of ESC [ 21, and that pair tests the order. ESC [ M would otherwise open a
  // three-byte mouse report.
  const std::vector<KeySequence> terminal = {
      {"\x1b[M", key::kF1},  {"\x1bt", key::kF5}, {"\x1b[2", key::kF2},
      {"\x1b[21", key::kF3}, {"x", key::kF4},  // not an escape sequence: ignored
  };
  check(
      {
          {{"\x1b[M"}, {key::kF1}},
          {{"\x1bt"}, {key::kF5}},
          {{"\x1b", "t"}, {key::kF5}},
          {{"\x1b[21"}, {key::kF3}},
          {{"\x1b[2", "1"}, {key::kF3}},
          {{"\x1b[2"}, {key::kF2}},  // idle: the shorter one
          {{"x"}, {'x'}},
          {{"\x1bs"}, {key::kAltS}},
      },
      terminal);
}

// Key reports of the keyboard protocol in its disambiguate mode.
TEST(KeyDecoder, KeyboardProtocolReports) {
  // The modifier field is a bit sum plus one, with Shift 1, Alt 2 and Ctrl 4: 99;5 is c with 5 - 1
  // = 4, so Ctrl-C. Keypad digits count up from 57399, which makes 57408 the '9'. In 97;5:3 the 3
  // after the colon marks a release, and counting it would make one press read as two keys.
  check({
      {{"\x1b[27u"}, {key::kEsc}},
      {{"\x1b[27u\x1b[27u"}, {key::kEsc, key::kEsc}},
      {{"\x1b[27;1u"}, {key::kEsc}},
      {{"\x1b[99;5u"}, {3}},    // Ctrl-C
      {{"\x1b[122;5u"}, {26}},  // Ctrl-Z
      {{"\x1b[91;5u"}, {27}},   // Ctrl-[
      {{"\x1b[115;3u\x1b[113;3u"}, {key::kAltS, key::AltLetter('q')}},
      {{"\x1b[115;4u"}, {key::kAltS}},  // Alt+Shift
      {{"\x1b[97;2u"}, {'A'}},
      {{"\x1b[49;3u"}, {}},  // Alt+1: no code
      {{"\x1b[13u\x1b[13;5u"}, {key::kEnter, key::kEnter}},
      {{"\x1b[9;2u\x1b[9u"}, {key::kShiftTab, key::kTab}},
      {{"\x1b[127;3u"}, {key::kBackspace}},
      {{"\x1b[233u"}, {0x82}},  // é
      {{"\x1b[57399u\x1b[57408u\x1b[57414u"}, {'0', '9', key::kEnter}},
      {{"\x1b[57419u\x1b[57426u"}, {key::kUp, key::kDel}},
      {{"\x1b[57376u"}, {}},       // F13: no code
      {{"\x1b[97;5:3u"}, {}},      // a release
      {{"\x1b[97:65;2u"}, {'A'}},  // alternate keys
      {{"\x1b[1;3A\x1b[5;5~\x1b[1;2P\x1b[13~"}, {key::kUp, key::kPgUp, key::kF1, key::kF3}},
      {{"\x1b[27;5;99~\x1b[27;3;115~"}, {3, key::kAltS}},  // xterm's other keys
      {{"\x1b[?1u\x1b[?62;22c"}, {}},                      // replies, never keys
      {{"\x1b", "[27", "u"}, {key::kEsc}},
  });
}

// A report of the Esc key is the key as soon as it is complete: no wait for
// idle input, unlike a lone ESC byte.
TEST(KeyDecoder, ReportedEscNeedsNoSilence) {
  // Driven by hand, since decodeAll ends with next(true) and would also pass a decoder that held
  // the key back until then.
  KeyDecoder decoder;
  decoder.feed("\x1b[27u");
  EXPECT_EQ(decoder.next(false), key::kEsc);
  EXPECT_FALSE(decoder.hasPending());
}

struct MouseCase {
  std::string bytes;
  MouseArea area;
  std::vector<KeyCode> keys;
  std::vector<MouseEvent> events;  // one for each kMouse
};

TEST(KeyDecoder, MouseReports) {
  using Kind = MouseEvent::Kind;
  using Button = MouseEvent::Button;
  const MouseArea kWhole{};             // an 80 x 25 terminal
  // Rows above, columns to the left, and rows shown: (40 - 25) / 2 = 7 and (120 - 80) / 2 = 20. A
  // report at column 21, row 8 therefore becomes column 1, row 1.
  const MouseArea kCentred{7, 20, 25};  // 120 x 40
  const MouseArea k24Rows{0, 0, 24};
  const MouseArea kTooSmall{0, 0, 0};
  // Reports give the column first, events the row first. In the button number 64 marks the wheel,
  // 32 motion and 16 Ctrl. The three-byte form adds 32 to each value: #*% is 35, 42, 37, so button
  // 3 (a release that names no button), column 10, row 5.
  const std::vector<MouseCase> cases = {
      {"\x1b[<0;10;5M", kWhole, {key::kMouse}, {{Kind::kPress, Button::kLeft, 5, 10}}},
      {"\x1b[<0;10;5m", kWhole, {key::kMouse}, {{Kind::kRelease, Button::kLeft, 5, 10}}},
      {"\x1b[<2;80;25M", kWhole, {key::kMouse}, {{Kind::kPress, Button::kRight, 25, 80}}},
      {"\x1b[<1;1;1M", kWhole, {key::kMouse}, {{Kind::kPress, Button::kMiddle, 1, 1}}},
      {"\x1b[<64;3;4M\x1b[<65;3;4M",
       kWhole,
       {key::kMouse, key::kMouse},
       {{Kind::kWheelUp, Button::kNone, 4, 3}, {Kind::kWheelDown, Button::kNone, 4, 3}}},
      {"\x1b[<16;10;5M", kWhole, {key::kMouse}, {{Kind::kPress, Button::kLeft, 5, 10}}},  // with Ctrl
      {"\x1b[<66;3;4M", kWhole, {}, {}},                                                  // sideways wheel
      {"\x1b[<32;3;4M", kWhole, {}, {}},                                                  // a drag
      {"\x1b[<0;81;5M", kWhole, {}, {}},
      {"\x1b[<0;10;26M", kWhole, {}, {}},
      {"\x1b[<0;10;25Mq", k24Rows, {'q'}, {}},
      {"\x1b[<0;1;1M", kTooSmall, {}, {}},
      {"\x1b[<0;21;8M", kCentred, {key::kMouse}, {{Kind::kPress, Button::kLeft, 1, 1}}},
      {"\x1b[<0;100;32m", kCentred, {key::kMouse}, {{Kind::kRelease, Button::kLeft, 25, 80}}},
      {"\x1b[<0;20;8M\x1b[<0;21;7M\x1b[<0;101;8M\x1b[<0;21;33M", kCentred, {}, {}},
      {"\x1b[M !!", kWhole, {key::kMouse}, {{Kind::kPress, Button::kLeft, 1, 1}}},  // the three-byte form
      {"\x1b[M#*%", kWhole, {key::kMouse}, {{Kind::kRelease, Button::kNone, 5, 10}}},
      {"\x1b[M`**x", kWhole, {key::kMouse, 'x'}, {{Kind::kWheelUp, Button::kNone, 10, 10}}},
      {"\x1b[<0;10", kWhole, {}, {}},  // cut short
  };
  for (const MouseCase& c : cases) {
    KeyDecoder decoder;
    decoder.setMouseArea(c.area);
    decoder.feed(c.bytes);
    std::vector<KeyCode> keys;
    std::vector<MouseEvent> events;
    while (auto key = decoder.next(true)) {
      keys.push_back(*key);
      // Read before next runs again, so that with two reports in one read each event is matched to
      // its own key.
      if (*key == key::kMouse) events.push_back(decoder.mouse());
    }
    EXPECT_EQ(keys, c.keys) << printable({c.bytes});
    EXPECT_EQ(events, c.events) << printable({c.bytes});
  }
}

TEST(KeyDecoder, LoneEscapeWaitsForIdleInput) {
  KeyDecoder decoder;
  decoder.feed("\x1b");
  EXPECT_EQ(decoder.next(false), std::nullopt);
  // The pending state tells a caller that asking again after a silence can still bring a key.
  EXPECT_TRUE(decoder.hasPending());
  EXPECT_EQ(decoder.next(true), key::kEsc);
  EXPECT_FALSE(decoder.hasPending());
}

}  // namespace
}  // namespace td
