#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace td {
namespace {

struct Case {
  std::vector<std::string> pieces;  // fed one after the other
  std::vector<KeyCode> keys;
};

// Feeds the pieces as separate reads, taking every key that is certain after
// each, and at the end lets the input go idle.
std::vector<KeyCode> decodeAll(const std::vector<std::string>& pieces) {
  KeyDecoder decoder;
  std::vector<KeyCode> keys;
  for (const std::string& piece : pieces) {
    decoder.feed(piece);
    while (auto key = decoder.next(false)) keys.push_back(*key);
  }
  while (auto key = decoder.next(true)) keys.push_back(*key);
  EXPECT_FALSE(decoder.hasPending());
  return keys;
}

std::string printable(const std::vector<std::string>& pieces) {
  std::string text;
  for (const std::string& piece : pieces) {
    if (!text.empty()) text += " | ";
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

void check(const std::vector<Case>& cases) {
  for (const Case& c : cases) EXPECT_EQ(decodeAll(c.pieces), c.keys) << printable(c.pieces);
}

TEST(KeyDecoder, PlainAndControlBytes) {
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
  check({
      {{"\x1b"}, {key::kEsc}},
      {{"\x1b\x1b"}, {key::kEsc, key::kEsc}},
      {{"\x1b", "\x1b"}, {key::kEsc, key::kEsc}},
      {{"\x1b\x1b\x1b"}, {key::kEsc, key::kEsc, key::kEsc}},
      {{"\x1bs"}, {key::kAltS}},
      {{"\x1b", "c"}, {key::kAltC}},
      {{"\x1bR"}, {key::kAltR}},
      {{"\x1bq\x1bp\x1b" "a\x1bl\x1bz\x1bm"}, {-16, -25, -30, -38, -44, -50}},
      {{"\x1bO"}, {key::AltLetter('O')}},
      {{"\x1b" "1x"}, {'x'}},  // no Alt code for a digit: dropped, not a stray '1'
      {{"\x1b\r"}, {}},
  });
}

TEST(KeyDecoder, CursorAndEditingKeys) {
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
  check({
      {{"\x1bOP\x1bOQ\x1bOR\x1bOS"}, {key::kF1, key::kF2, key::kF3, key::kF4}},
      {{"\x1b[11~\x1b[12~\x1b[13~\x1b[14~"}, {key::kF1, key::kF2, key::kF3, key::kF4}},
      {{"\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E"}, {key::kF1, key::kF2, key::kF3, key::kF4, key::kF5}},
      {{"\x1b[15~\x1b[17~\x1b[18~\x1b[19~"}, {key::kF5, key::kF6, key::kF7, key::kF8}},
      {{"\x1b[20~\x1b[21~\x1b[23~\x1b[24~"}, {key::kF9, key::kF10, key::kF11, key::kF12}},
  });
}

TEST(KeyDecoder, ModifiersAreDropped) {
  check({
      {{"\x1b[1;5A"}, {key::kUp}},
      {{"\x1b[1;2D"}, {key::kLeft}},
      {{"\x1b[3;5~"}, {key::kDel}},
      {{"\x1b[1;2P"}, {key::kF1}},
      {{"\x1b[15;2~"}, {key::kF5}},
      {{"\x1b[24;8~"}, {key::kF12}},
      {{"\x1b[2$\x1b[7^\x1b[8@"}, {key::kIns, key::kHome, key::kEnd}},  // rxvt
      {{"\x1b[a\x1bOd"}, {key::kUp, key::kLeft}},                          // rxvt
      {{"\x1b\x1b[A\x1b\x1bOP"}, {key::kUp, key::kF1}},                   // Alt on a special key
  });
}

TEST(KeyDecoder, ApplicationKeypad) {
  check({
      {{"\x1bOM"}, {key::kEnter}},
      {{"\x1bOp\x1bOy\x1bOk\x1bOm"}, {'0', '9', '+', '-'}},
  });
}

TEST(KeyDecoder, UnknownSequencesAreSwallowedWhole) {
  check({
      {{"\x1b[99~x"}, {'x'}},
      {{"\x1b[<0;10;5Mz"}, {'z'}},       // a mouse report
      {{"\x1b[?1;2c"}, {}},              // a device attributes reply
      {{"\x1b[200~hi\x1b[201~"}, {'h', 'i'}},
      {{"\x1b[[Z"}, {}},
      {{"\x1bOz\x1b[E"}, {}},
      {{"\x1b[1;5"}, {}},               // cut short, then idle
      {{"\x1b[1\ra"}, {key::kEnter, 'a'}},  // broken off by a control byte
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

TEST(KeyDecoder, Utf8CharactersBecomeCp437Bytes) {
  check({
      {{"\xC3\xA9"}, {0x82}},               // é
      {{"\xC3\x9F\xC3\xB1"}, {0xE1, 0xA4}},  // ß ñ
      {{"\xE2\x98\xBA"}, {1}},              // ☺
      {{"a\xE2\x82\xAC" "b"}, {'a', 'b'}},  // € has no byte
      {{"\xE4\xB8\xAD"}, {}},               // 中
      {{"\xF0\x9F\x98\x80" "c"}, {'c'}},
      {{"\xA9" "a"}, {'a'}},                // stray continuation byte
      {{"\xC3" "a"}, {'a'}},                // cut short by another character
      {{"\xE2\x94"}, {}},                   // cut short, then idle
      {{"\xC0\x80\xE0\x80\x80"}, {}},       // overlong forms
      {{"\xFF" "d"}, {'d'}},
  });
}

TEST(KeyDecoder, LoneEscapeWaitsForIdleInput) {
  KeyDecoder decoder;
  decoder.feed("\x1b");
  EXPECT_EQ(decoder.next(false), std::nullopt);
  EXPECT_TRUE(decoder.hasPending());
  EXPECT_EQ(decoder.next(true), key::kEsc);
  EXPECT_FALSE(decoder.hasPending());
}

}  // namespace
}  // namespace td
