#include "platform/text/shown_text.h"

namespace td {
namespace {

// The length of the UTF-8 sequence at the start of `text`, 0 when it is no
// well-formed one (overlong forms, surrogates and a cut-off end included).
std::size_t Utf8Length(std::string_view text) {
  const auto byte = [&text](std::size_t at) { return static_cast<unsigned char>(text[at]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  unsigned low = 0x80, high = 0xbf;
  if (lead >= 0xc2 && lead <= 0xdf)
    length = 2;
  else if (lead >= 0xe0 && lead <= 0xef)
    length = 3, low = lead == 0xe0 ? 0xa0 : 0x80, high = lead == 0xed ? 0x9f : 0xbf;
  else if (lead >= 0xf0 && lead <= 0xf4)
    length = 4, low = lead == 0xf0 ? 0x90 : 0x80, high = lead == 0xf4 ? 0x8f : 0xbf;
  if (length == 0 || text.size() < length) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t at = 2; at < length; ++at)
    if (byte(at) < 0x80 || byte(at) > 0xbf) return 0;
  return length;
}

std::string Hex(unsigned char byte) {
  static const char kDigits[] = "0123456789abcdef";
  return std::string("\\x") + kDigits[byte >> 4] + kDigits[byte & 15];
}

// Walks `text` a character at a time: `shown` gets each printable one (a
// byte, or a whole UTF-8 sequence), `escaped` each byte that must not reach
// the terminal raw. Answers whether any byte was escaped.
template <typename Shown, typename Escaped>
bool EachCharacter(std::string_view text, Shown shown, Escaped escaped) {
  bool any = false;
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    const std::size_t length = byte < 0x80 ? 1 : Utf8Length(text.substr(at));
    // U+0080 to U+009F are the C1 controls, CSI among them.
    const bool c1 = length == 2 && byte == 0xc2 && static_cast<unsigned char>(text[at + 1]) < 0xa0;
    if (byte < 0x20 || byte == 0x7f || length == 0 || c1) {
      const std::size_t bytes = c1 ? 2 : 1;
      for (std::size_t i = 0; i < bytes; ++i) escaped(static_cast<unsigned char>(text[at + i]));
      at += bytes;
      any = true;
    } else {
      shown(text.substr(at, length));
      at += length;
    }
  }
  return any;
}

std::string Escape(unsigned char byte) {
  switch (byte) {
    case '\t': return "\\t";
    case '\r': return "\\r";
    case '\n': return "\\n";
    default: return Hex(byte);
  }
}

}  // namespace

std::string ShownName(std::string_view name) {
  std::string shown;
  EachCharacter(
      name, [&shown](std::string_view character) { shown += character; },
      [&shown](unsigned char byte) { shown += Escape(byte); });
  return shown;
}

std::string ShellQuoted(std::string_view text) {
  std::string plain = "'", escaped = "$'";
  const bool needsEscapes = EachCharacter(
      text,
      [&](std::string_view character) {
        plain += character == "'" ? std::string_view("'\\''") : character;
        escaped += character == "'"    ? std::string_view("\\'")
                   : character == "\\" ? std::string_view("\\\\")
                                       : character;
      },
      [&](unsigned char byte) { escaped += Escape(byte); });
  return needsEscapes ? escaped + "'" : plain + "'";
}

}  // namespace td
