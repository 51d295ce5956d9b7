#pragma once
// Code page 437 at the terminal edge: inside, texts are CP437 bytes; the
// terminal speaks Unicode. Bytes 1-31 and 127 are shown as the glyphs the PC
// drew for them, byte 0 as a blank.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace td::cp437 {

// The Unicode code point drawn for a CP437 byte.
char32_t ToUnicode(std::uint8_t byte);

// The UTF-8 spelling of the glyph drawn for a CP437 byte.
std::string_view ToUtf8(std::uint8_t byte);

// Appends the UTF-8 encoding of a code point (invalid ones as U+FFFD).
void AppendUtf8(std::string& out, char32_t codePoint);

// A whole CP437 text as UTF-8.
std::string TextToUtf8(std::string_view bytes);

// The ASCII that stands for a character the code page lacks: "-" for the
// dashes, straight quotes for curly ones, "..." for the ellipsis, "fi" for
// its ligature, the base letter of an accented letter ("c" for U+010D);
// empty when there is none (an emoji).
std::string_view StandIn(char32_t codePoint);

// A character of a text that the code page lacks, and what took its place.
struct ChangedCharacter {
  std::string original;  // UTF-8
  std::string put;       // CP437 (ASCII): the stand-in, or "?"
};

// A UTF-8 text (a command-line argument, a typed title) as CP437: each
// character the code page has as its byte, any other one as its stand-in,
// else "?", and a byte that starts no well-formed character as "?". Each
// character that was not taken as it is goes into `changed`, once, in
// order, when it is given.
std::string TextFromUtf8(std::string_view utf8, std::vector<ChangedCharacter>* changed = nullptr);

// The changes as a user reads them, in UTF-8: "\"–\" as \"-\", \"😀\" as \"?\"",
// a stand-in double quote in single quotes: "\"“\" as '\"'".
std::string ChangesText(const std::vector<ChangedCharacter>& changed);

// The CP437 byte for a typed character, if the code page has one. Every
// glyph of the table maps back to its byte (U+263A to 1, U+00E9 to 0x82), and
// a few look-alikes are accepted (Greek beta for 0xE1, the Ohm sign for 0xEA).
std::optional<std::uint8_t> FromUnicode(char32_t codePoint);

}  // namespace td::cp437
