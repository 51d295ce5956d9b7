#pragma once
// Code page 437 at the terminal edge: inside, texts are CP437 bytes; the
// terminal speaks Unicode. Bytes 1-31 and 127 are shown as the glyphs the PC
// drew for them, byte 0 as a blank.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace td::cp437 {

// The Unicode code point drawn for a CP437 byte.
char32_t ToUnicode(std::uint8_t byte);

// The UTF-8 spelling of the glyph drawn for a CP437 byte.
std::string_view ToUtf8(std::uint8_t byte);

// Appends the UTF-8 encoding of a code point (invalid ones as U+FFFD).
void AppendUtf8(std::string& out, char32_t codePoint);

// A whole CP437 text as UTF-8.
std::string TextToUtf8(std::string_view bytes);

// A UTF-8 text (a command-line argument) as CP437: each character the
// code page has as its byte, any other one, and a byte that starts no
// well-formed character, as "?".
std::string TextFromUtf8(std::string_view utf8);

// The CP437 byte for a typed character, if the code page has one. Every
// glyph of the table maps back to its byte (U+263A to 1, U+00E9 to 0x82), and
// a few look-alikes are accepted (Greek beta for 0xE1, the Ohm sign for 0xEA).
std::optional<std::uint8_t> FromUnicode(char32_t codePoint);

}  // namespace td::cp437
