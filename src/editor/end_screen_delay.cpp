#include "editor/end_screen_delay.h"

#include <cmath>

#include "editor/editor_texts.h"
#include "install/menu_columns.h"
#include "platform/text/text.h"
#include "program/run.h"

namespace td {
namespace {

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// The number below 10 cut to two characters of its usual written form: the
// sign position, then the first digit of its whole part (0.5 is written
// 0.5, so it gives " 0").
std::string SmallNumber(double value) {
  // The fraction is dropped and just the first digit kept, so -12 becomes "-1" and -0.5 becomes
  // "-0".
  const long whole = static_cast<long>(std::fabs(value));
  return std::string(1, value < 0 ? '-' : ' ') + std::to_string(whole).substr(0, 1);
}

}  // namespace

double LeadingNumber(std::string_view text) {
  std::size_t at = text.find_first_not_of(' ');
  if (at == std::string_view::npos) return 0;
  double sign = 1;
  // Either sign is stepped over here, so the digit loop starts on the character after it.
  if (text[at] == '+' || text[at] == '-') sign = text[at++] == '-' ? -1 : 1;
  double value = 0;
  for (; at < text.size() && IsDigit(text[at]); ++at) value = value * 10 + (text[at] - '0');
  if (at < text.size() && text[at] == '.') {
    double scale = 0.1;
    for (++at; at < text.size() && IsDigit(text[at]); ++at, scale /= 10) value += (text[at] - '0') * scale;
  }
  return sign * value;
}

std::string EndScreenDelay(std::string_view field) {
  if (field.find_first_not_of(' ') == std::string_view::npos) return "  ";
  const double value = LeadingNumber(field);
  if (value < 10) return SmallNumber(value);
  return text::FixedText(field, 2);
}

bool IsStorableDelay(std::string_view delay) {
  if (delay.size() != 2) return false;
  return delay == "  " || install::IsEndScreenDelay(delay);
}

std::string StoredDelay(std::string_view field) { return EndScreenDelay(text::LeftTrimmed(field)); }

bool IsDelayField(std::string_view field) {
  // The launcher's rule for an end screen, with a blank field (none) too.
  return field.find_first_not_of(' ') == std::string_view::npos || install::IsEndScreenDelay(field);
}

Refusal DelayRefusal(const std::string& typed) {
  const std::string refusal = "     The delay " + typed + " cannot be used: enter 0 to 99 seconds, or a blank field.";
  return {{{1, 1, FixedText(refusal, 80)}, {2, 1, FixedText(kRefusalKeyText, 80)}}};
}

std::optional<Refusal> CheckDelayField(const std::string& field) {
  // The form is checked first, because StoredDelay would turn "xy" into " 0", which looks like a
  // usable delay.
  if (IsDelayField(field) && IsStorableDelay(StoredDelay(field))) return std::nullopt;
  return DelayRefusal(RightTrimmed(field));
}

}  // namespace td
