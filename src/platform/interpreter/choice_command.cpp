// "choice": waits for one of a set of keys, optionally with a default key
// taken after a number of seconds. Sets the error level to the key's place.
#include <cctype>
#include <chrono>

#include "platform/interpreter/batch_parser.h"
#include "platform/interpreter/command_interpreter.h"
#include "platform/text/text.h"

namespace td {

namespace {

struct ChoiceOptions {
  std::string keys = "YN";
  bool prompt = true;          // "[Y,N]?" after the text; /n leaves it out
  bool caseSensitive = false;  // /s
  char defaultKey = 0;
  int seconds = -1;  // no time-out
  std::string text;
  std::string error;  // why the switches could not be used
};

// "/t:c,nn" or "/tc,nn".
bool ParseTimeout(std::string body, ChoiceOptions& options) {
  if (!body.empty() && body[0] == ':') body.erase(0, 1);
  if (body.size() < 3 || body[1] != ',' || body.size() > 4) return false;
  std::string digits = body.substr(2);
  if (digits.find_first_not_of("0123456789") != std::string::npos) return false;
  options.defaultKey = body[0];
  options.seconds = std::stoi(digits);
  return true;
}

bool ParseSwitch(const std::string& word, ChoiceOptions& options) {
  char letter = word.size() > 1 ? text::UpperAscii(word[1]) : 0;
  std::string body = word.substr(word.size() > 1 ? 2 : 1);
  if (letter == 'C') {
    if (!body.empty() && body[0] == ':') body.erase(0, 1);
    options.keys = body;
    return !body.empty();
  }
  if (letter == 'N' && body.empty()) {
    options.prompt = false;
    return true;
  }
  if (letter == 'S' && body.empty()) {
    options.caseSensitive = true;
    return true;
  }
  if (letter == 'T') return ParseTimeout(body, options);
  return false;
}

// Switches come first; the text is the rest of the line as written.
ChoiceOptions ParseChoice(const std::string& rest) {
  ChoiceOptions options;
  std::size_t pos = 0;
  while (true) {
    while (pos < rest.size() && batch::IsBlank(rest[pos])) ++pos;
    if (pos >= rest.size() || rest[pos] != '/') break;
    std::size_t end = pos;
    while (end < rest.size() && !batch::IsBlank(rest[end])) ++end;
    std::string word = rest.substr(pos, end - pos);
    if (!ParseSwitch(word, options)) {
      options.error = "CHOICE: invalid switch - " + word + "\r\n";
      return options;
    }
    pos = end;
  }
  options.text = pos < rest.size() ? rest.substr(pos) : "";
  return options;
}

int KeyIndex(const ChoiceOptions& options, KeyCode key) {
  if (key <= 0 || key > 255) return -1;
  for (std::size_t i = 0; i < options.keys.size(); ++i) {
    char choice = options.keys[i];
    auto code = static_cast<unsigned char>(choice);
    if (code == key) return static_cast<int>(i);
    if (!options.caseSensitive && key < 128 && text::UpperAscii(choice) == text::UpperAscii(static_cast<char>(key))) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

std::string PromptText(const ChoiceOptions& options) {
  if (!options.prompt) return options.text;
  std::string text = options.text;
  if (!text.empty() && !batch::IsBlank(text.back())) text += ' ';
  text += '[';
  for (std::size_t i = 0; i < options.keys.size(); ++i) {
    if (i > 0) text += ',';
    text += options.caseSensitive ? options.keys[i] : text::UpperAscii(options.keys[i]);
  }
  return text + "]?";
}

}  // namespace

void CommandInterpreter::choiceCommand(const std::string& rest) {
  ChoiceOptions options = ParseChoice(rest);
  int defaultIndex = options.seconds >= 0 ? KeyIndex(options, static_cast<unsigned char>(options.defaultKey)) : 0;
  if (options.error.empty() && defaultIndex < 0) {
    options.error = "CHOICE: time-out default not in the choices\r\n";
  }
  if (!options.error.empty()) {
    write(options.error);
    return;
  }
  std::string prompt = PromptText(options);
  write(prompt);
  int chosen = -1;
  if (options.seconds < 0) {
    while (chosen < 0) chosen = KeyIndex(options, console_.readKey());
  } else {
    // Keys that are not choices are ignored while the time runs on.
    const Clock::TimePoint deadline = clock_.now() + std::chrono::seconds(options.seconds);
    while (chosen < 0) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock_.now()).count();
      int milliseconds = left > 0 ? static_cast<int>(left) : 0;
      KeyCode key = console_.readKeyWithin(milliseconds);
      chosen = key == 0 ? defaultIndex : KeyIndex(options, key);
      if (chosen < 0 && milliseconds == 0) chosen = defaultIndex;
    }
  }
  // The chosen key is shown as the prompt lists it; control keys (Esc) are not.
  char key = options.keys[static_cast<std::size_t>(chosen)];
  auto code = static_cast<unsigned char>(key);
  bool printable = code >= 32 && code != 127;
  if (printable) write(std::string(1, options.caseSensitive ? key : text::UpperAscii(key)));
  if (printable || !prompt.empty()) write("\r\n");
  errorLevel_ = chosen + 1;
}

}  // namespace td
