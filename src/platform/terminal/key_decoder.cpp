#include "platform/terminal/key_decoder.h"

#include <iterator>

#include "platform/terminal/cp437.h"

namespace td {
namespace {

constexpr char kEscByte = '\x1b';
// Longer than any key sequence. Past this length the bytes held are dropped
// and the rest of the sequence is skipped as it comes.
constexpr std::size_t kMaxSequence = 32;

struct NumberKey {
  int number;
  KeyCode key;
};
struct FinalKey {
  char final;
  KeyCode key;
};

// CSI <number> ~ (vt220, xterm, rxvt; rxvt ends modified keys in $ ^ @).
constexpr NumberKey kTildeKeys[] = {
    {1, key::kHome}, {2, key::kIns}, {3, key::kDel}, {4, key::kEnd},  {5, key::kPgUp}, {6, key::kPgDn}, {7, key::kHome},
    {8, key::kEnd},  {11, key::kF1}, {12, key::kF2}, {13, key::kF3},  {14, key::kF4},  {15, key::kF5},  {17, key::kF6},
    {18, key::kF7},  {19, key::kF8}, {20, key::kF9}, {21, key::kF10}, {23, key::kF11}, {24, key::kF12},
};

// CSI [params] <letter>; lower-case arrows are rxvt's shifted ones.
constexpr FinalKey kCsiKeys[] = {
    {'A', key::kUp},       {'B', key::kDown}, {'C', key::kRight}, {'D', key::kLeft},  {'H', key::kHome},
    {'F', key::kEnd},      {'P', key::kF1},   {'Q', key::kF2},    {'R', key::kF3},    {'S', key::kF4},
    {'Z', key::kShiftTab}, {'a', key::kUp},   {'b', key::kDown},  {'c', key::kRight}, {'d', key::kLeft},
};

// SS3 <letter>: application cursor keys, F1-F4, and the application keypad
// (lower-case arrows are rxvt's Ctrl+arrows).
constexpr FinalKey kSs3Keys[] = {
    {'A', key::kUp},    {'B', key::kDown}, {'C', key::kRight}, {'D', key::kLeft}, {'H', key::kHome}, {'F', key::kEnd},
    {'P', key::kF1},    {'Q', key::kF2},   {'R', key::kF3},    {'S', key::kF4},   {'a', key::kUp},   {'b', key::kDown},
    {'c', key::kRight}, {'d', key::kLeft}, {'M', key::kEnter}, {'X', '='},        {'j', '*'},        {'k', '+'},
    {'l', ','},         {'m', '-'},        {'n', '.'},         {'o', '/'},        {'p', '0'},        {'q', '1'},
    {'r', '2'},         {'s', '3'},        {'t', '4'},         {'u', '5'},        {'v', '6'},        {'w', '7'},
    {'x', '8'},         {'y', '9'},
};

// CSI [ <letter>: the Linux console's F1-F5.
constexpr FinalKey kLinuxKeys[] = {
    {'A', key::kF1}, {'B', key::kF2}, {'C', key::kF3}, {'D', key::kF4}, {'E', key::kF5},
};

template <std::size_t N>
std::optional<KeyCode> LookUp(const FinalKey (&table)[N], char final) {
  for (const FinalKey& entry : table)
    if (entry.final == final) return entry.key;
  return std::nullopt;
}

std::optional<KeyCode> LookUpNumber(int number) {
  for (const NumberKey& entry : kTildeKeys)
    if (entry.number == number) return entry.key;
  return std::nullopt;
}

// What one step of decoding found: `used` bytes taken (0 = wait for more),
// and the key they make, if any.
struct Step {
  std::size_t used;
  std::optional<KeyCode> key;
  bool overlong = false;
  MouseEvent mouse{};  // when key is key::kMouse
  // A typed character the code page lacks (`lacking`): the ASCII typed in
  // its place, decoded next as if it had been typed.
  bool lacking = false;
  std::string_view standIn{};
};
constexpr Step kWait{0, std::nullopt};

// What decoding needs beyond the bytes.
struct Context {
  const std::vector<KeySequence>& sequences;
  const MouseArea& area;
};

bool IsParameter(unsigned char b) { return b >= 0x20 && b <= 0x3F && b != '$'; }
bool IsFinal(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || b == '$'; }

// The leading number of a parameter string ("1;5" -> 1); -1 when it does not
// start with a digit (private sequences such as mouse or replies).
int LeadingNumber(std::string_view params) {
  if (params.empty()) return 1;
  if (params[0] == ';') return 1;
  if (params[0] < '0' || params[0] > '9') return -1;
  int value = 0;
  for (char c : params) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
    if (value > 9999) return -1;
  }
  return value;
}

// The numbers of a parameter string: fields split at ';', each field's
// sub-parameters at ':'; -1 for one left out. Empty for a private sequence
// ('<', '?', '>' ...) or a number past any key's.
std::vector<std::vector<int>> Parameters(std::string_view params) {
  std::vector<std::vector<int>> fields(1, std::vector<int>(1, -1));
  for (char c : params) {
    if (c == ';') {
      fields.emplace_back(1, -1);
    } else if (c == ':') {
      fields.back().push_back(-1);
    } else if (c >= '0' && c <= '9') {
      int& value = fields.back().back();
      value = (value < 0 ? 0 : value * 10) + (c - '0');
      if (value > 0x10FFFF) return {};
    } else {
      return {};
    }
  }
  return fields;
}

int Field(const std::vector<std::vector<int>>& fields, std::size_t index, std::size_t sub, int absent) {
  if (index >= fields.size() || sub >= fields[index].size() || fields[index][sub] < 0) return absent;
  return fields[index][sub];
}

constexpr int kShift = 1;
constexpr int kAlt = 2;
constexpr int kControl = 4;
constexpr int kReleaseEvent = 3;

// The keypad as the keyboard protocol reports it, from KP_0 (57399) on.
constexpr int kFirstKeypadCode = 57399;
constexpr KeyCode kKeypadKeys[] = {
    '0',        '1',         '2',        '3',        '4',        '5',         '6',
    '7',        '8',         '9',        '.',        '/',        '*',         '-',
    '+',        key::kEnter, '=',        ',',        key::kLeft, key::kRight, key::kUp,
    key::kDown, key::kPgUp,  key::kPgDn, key::kHome, key::kEnd,  key::kIns,   key::kDel,
};

// A key report of the keyboard protocol: the key's Unicode code (lower case
// for a letter) and its modifier bits. Modifiers the PC keyboard has no code
// for are dropped, as in the legacy sequences.
std::optional<KeyCode> ReportedKey(int code, int modifiers) {
  const int keypad = code - kFirstKeypadCode;
  if (keypad >= 0 && keypad < static_cast<int>(std::size(kKeypadKeys))) return kKeypadKeys[keypad];
  switch (code) {
    case 27: return key::kEsc;
    case 13: return key::kEnter;
    case 9: return (modifiers & kShift) ? key::kShiftTab : key::kTab;
    case 8:
    case 127: return key::kBackspace;
    default: break;
  }
  const bool letter = code >= 'a' && code <= 'z';
  if (modifiers & kControl) {
    if (letter) return static_cast<KeyCode>(code - 'a' + 1);
    if (code >= '[' && code <= '_') return static_cast<KeyCode>(code - '@');
    return std::nullopt;
  }
  if (modifiers & kAlt) return letter ? std::optional<KeyCode>(key::AltLetter(static_cast<char>(code))) : std::nullopt;
  if (letter && (modifiers & kShift)) return static_cast<KeyCode>(code - 'a' + 'A');
  if (code >= 32 && code < 127) return static_cast<KeyCode>(code);
  if (auto byte = cp437::FromUnicode(static_cast<char32_t>(code))) return static_cast<KeyCode>(*byte);
  // A report names one key: only a one-letter stand-in can be it.
  const std::string_view standIn = cp437::StandIn(static_cast<char32_t>(code));
  return standIn.size() == 1 ? std::optional<KeyCode>(static_cast<unsigned char>(standIn[0])) : std::nullopt;
}

// CSI code [: alternates] [; modifiers [: event]] u
std::optional<KeyCode> ProtocolKey(const std::vector<std::vector<int>>& fields) {
  if (Field(fields, 1, 1, 1) == kReleaseEvent) return std::nullopt;
  const int code = Field(fields, 0, 0, -1);
  if (code < 0) return std::nullopt;
  return ReportedKey(code, Field(fields, 1, 0, 1) - 1);
}

// A mouse report: the button code (low bits the button, 64 the wheel, 32 a
// motion, which is not asked for), and the terminal column and row from 1.
Step MouseReport(std::size_t used, int button, int column, int row, bool released, const MouseArea& area) {
  Step step{used, std::nullopt};
  const int screenRow = row - area.top;
  const int screenColumn = column - area.left;
  if (screenRow < 1 || screenRow > area.rows || screenColumn < 1 || screenColumn > 80 || (button & 32)) return step;
  MouseEvent& event = step.mouse;
  event.row = screenRow;
  event.column = screenColumn;
  if (button & 64) {
    if ((button & 3) > 1) return step;  // the wheel tilted sideways
    event.kind = (button & 3) == 0 ? MouseEvent::Kind::kWheelUp : MouseEvent::Kind::kWheelDown;
    event.button = MouseEvent::Button::kNone;
  } else {
    constexpr MouseEvent::Button kButtons[] = {MouseEvent::Button::kLeft, MouseEvent::Button::kMiddle,
                                               MouseEvent::Button::kRight, MouseEvent::Button::kNone};
    event.button = kButtons[button & 3];
    // The three-byte form says a release by button 3, without which button.
    event.kind = released || (button & 3) == 3 ? MouseEvent::Kind::kRelease : MouseEvent::Kind::kPress;
  }
  step.key = key::kMouse;
  return step;
}

// CSI < button ; column ; row M (press) or m (release)
Step SgrMouse(std::size_t used, std::string_view params, char final, const MouseArea& area) {
  auto fields = Parameters(params.substr(1));
  if (fields.size() != 3) return {used, std::nullopt};
  return MouseReport(used, Field(fields, 0, 0, 0), Field(fields, 1, 0, 0), Field(fields, 2, 0, 0), final == 'm', area);
}

// ESC [ M and three bytes, each 32 more than its number.
Step LegacyMouse(std::string_view in, bool idle, const MouseArea& area) {
  if (in.size() < 6) return idle ? Step{in.size(), std::nullopt} : kWait;
  auto number = [&in](std::size_t i) { return static_cast<unsigned char>(in[i]) - 32; };
  return MouseReport(6, number(3), number(4), number(5), false, area);
}

Step CsiStep(std::size_t used, std::string_view params, char final, const Context& context) {
  if (!params.empty() && params[0] == '<' && (final == 'M' || final == 'm'))
    return SgrMouse(used, params, final, context.area);
  if (final == 'u') return {used, ProtocolKey(Parameters(params))};
  int number = LeadingNumber(params);
  if (number < 0) return {used, std::nullopt};
  if (final == '~' && number == 27) {  // xterm's CSI 27 ; modifiers ; code ~
    auto fields = Parameters(params);
    if (fields.size() != 3) return {used, std::nullopt};
    return {used, ReportedKey(Field(fields, 2, 0, -1), Field(fields, 1, 0, 1) - 1)};
  }
  if (final == '~' || final == '$' || final == '^' || final == '@') return {used, LookUpNumber(number)};
  return {used, LookUp(kCsiKeys, final)};
}

// A control sequence after ESC and an introducer ('[' or 'O') at `start`:
// parameter bytes, then one final byte.
Step DecodeSequence(std::string_view in, std::size_t start, bool idle, bool ss3, const Context& context) {
  for (std::size_t i = start; i < in.size(); ++i) {
    unsigned char b = static_cast<unsigned char>(in[i]);
    if (IsFinal(b)) {
      std::string_view params = in.substr(start, i - start);
      if (ss3)
        return {i + 1, params.find_first_not_of("0123456789;") == std::string_view::npos
                           ? LookUp(kSs3Keys, static_cast<char>(b))
                           : std::nullopt};
      return CsiStep(i + 1, params, static_cast<char>(b), context);
    }
    // Anything else breaks the sequence off; it is decoded on its own.
    if (!IsParameter(b)) return {i, std::nullopt};
    if (i + 1 >= kMaxSequence) return {i + 1, std::nullopt, true};
  }
  return idle ? Step{in.size(), std::nullopt} : kWait;
}

// The longest of the terminal's own sequences that the input starts with;
// nothing when none does, and a wait while a longer one may still come.
std::optional<Step> TerminalSequence(std::string_view in, bool idle, const std::vector<KeySequence>& sequences) {
  const KeySequence* best = nullptr;
  bool longerMayCome = false;
  for (const KeySequence& sequence : sequences) {
    if (in.size() < sequence.bytes.size()) {
      longerMayCome = longerMayCome || std::string_view(sequence.bytes).starts_with(in);
    } else if (in.starts_with(sequence.bytes) && (best == nullptr || sequence.bytes.size() > best->bytes.size())) {
      best = &sequence;
    }
  }
  if (longerMayCome && !idle) return kWait;
  if (best != nullptr) return Step{best->bytes.size(), best->key};
  return std::nullopt;
}

Step DecodeEscape(std::string_view in, bool idle, const Context& context) {
  if (auto step = TerminalSequence(in, idle, context.sequences)) return *step;
  if (in.size() == 1) return idle ? Step{1, key::kEsc} : kWait;
  char second = in[1];
  if (second == '[') {
    if (in.size() >= 3 && in[2] == 'M') return LegacyMouse(in, idle, context.area);
    if (in.size() >= 3 && in[2] == '[') {  // the Linux console's ESC [ [ letter
      if (in.size() == 3) return idle ? Step{3, std::nullopt} : kWait;
      return {4, LookUp(kLinuxKeys, in[3])};
    }
    return DecodeSequence(in, 2, idle, false, context);
  }
  if (second == 'O') {
    if (in.size() == 2) return idle ? Step{2, key::AltLetter('O')} : kWait;
    return DecodeSequence(in, 2, idle, true, context);
  }
  if (second == kEscByte) {
    // ESC ESC [ ... is Alt with a special key (the Alt is dropped); any
    // other ESC ESC is the Esc key pressed twice.
    if (in.size() == 2) return idle ? Step{1, key::kEsc} : kWait;
    if (in[2] == '[' || in[2] == 'O') return {1, std::nullopt};
    return {1, key::kEsc};
  }
  KeyCode alt = key::AltLetter(second);
  return {2, alt != 0 ? std::optional<KeyCode>(alt) : std::nullopt};
}

// Length of a UTF-8 character from its lead byte; 0 for a byte that cannot
// start one.
std::size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

Step DecodeUtf8(std::string_view in, bool idle) {
  auto lead = static_cast<unsigned char>(in[0]);
  std::size_t length = Utf8Length(lead);
  if (length == 0) return {1, std::nullopt};
  char32_t cp = lead & (0x3F >> (length - 1));
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= in.size()) return idle ? Step{i, std::nullopt} : kWait;
    auto b = static_cast<unsigned char>(in[i]);
    if ((b & 0xC0) != 0x80) return {i, std::nullopt};
    cp = (cp << 6) | (b & 0x3F);
  }
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kSmallest[length]) return {length, std::nullopt};
  if (auto byte = cp437::FromUnicode(cp)) return {length, static_cast<KeyCode>(*byte)};
  Step step{length, std::nullopt};
  step.lacking = true;
  step.standIn = cp437::StandIn(cp);
  return step;
}

Step DecodeOne(std::string_view in, bool idle, const Context& context) {
  auto b = static_cast<unsigned char>(in[0]);
  if (b == kEscByte) return DecodeEscape(in, idle, context);
  if (b >= 0x80) return DecodeUtf8(in, idle);
  switch (b) {
    case 0: return {1, std::nullopt};  // Ctrl+Space: no BIOS character
    case 8:
    case 127: return {1, key::kBackspace};
    case '\r':
    case '\n': return {1, key::kEnter};
    default: return {1, static_cast<KeyCode>(b)};
  }
}

}  // namespace

std::optional<KeyCode> KeyDecoder::next(bool inputIdle) {
  if (inputIdle) skipping_ = false;
  while (!pending_.empty()) {
    if (skipping_) {
      skipOverlong();
      continue;
    }
    Step step = DecodeOne(pending_, inputIdle, Context{sequences_, area_});
    if (step.used == 0) return std::nullopt;
    pending_.erase(0, step.used);
    pending_.insert(0, step.standIn);
    if (step.lacking) standIns_.emplace_back(step.standIn);
    skipping_ = step.overlong;
    if (step.key == key::kMouse) mouse_ = step.mouse;
    if (step.key) return step.key;
  }
  return std::nullopt;
}

void KeyDecoder::addSequences(const std::vector<KeySequence>& sequences) {
  for (const KeySequence& sequence : sequences)
    if (sequence.bytes.size() >= 2 && sequence.bytes[0] == kEscByte) sequences_.push_back(sequence);
}

void KeyDecoder::skipOverlong() {
  std::size_t i = 0;
  while (i < pending_.size() && IsParameter(static_cast<unsigned char>(pending_[i]))) ++i;
  if (i < pending_.size()) {
    skipping_ = false;
    if (IsFinal(static_cast<unsigned char>(pending_[i]))) ++i;
  }
  pending_.erase(0, i);
}

}  // namespace td
