#include "tarn/common/shown_name.h"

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

}  // namespace

std::string ShownName(std::string_view name) {
  std::string shown;
  for (std::size_t at = 0; at < name.size();) {
    const auto byte = static_cast<unsigned char>(name[at]);
    if (byte == '\t' || byte == '\r' || byte == '\n') {
      shown += byte == '\t' ? "\\t" : byte == '\r' ? "\\r" : "\\n";
      ++at;
    } else if (byte < 0x20 || byte == 0x7f) {
      shown += Hex(byte);
      ++at;
    } else if (byte < 0x80) {
      shown += name[at++];
    } else if (const std::size_t length = Utf8Length(name.substr(at)); length == 0) {
      shown += Hex(byte);
      ++at;
    } else if (byte == 0xc2 && static_cast<unsigned char>(name[at + 1]) < 0xa0) {
      // U+0080 to U+009F: the C1 controls, CSI among them.
      shown += Hex(byte) + Hex(static_cast<unsigned char>(name[at + 1]));
      at += 2;
    } else {
      shown += name.substr(at, length);
      at += length;
    }
  }
  return shown;
}

}  // namespace td
