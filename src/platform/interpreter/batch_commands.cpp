// The built-in commands of the interpreter. Each gets the text after its
// command word, starting with the character that ended the word (a blank,
// or "." in "echo.", ".." in "cd..").
#include <cctype>
#include <cstring>

#include "platform/dos/dos_errors.h"
#include "platform/interpreter/batch_parser.h"
#include "platform/interpreter/command_interpreter.h"
#include "platform/text/text.h"

namespace td {

using batch::IsBlank;
using batch::SplitWords;
using batch::StripQuotes;
using batch::Trim;
using batch::TrimLeft;

namespace {

// Takes a leading keyword followed by a blank ("NOT ", "EXIST ") off `text`.
bool TakeKeyword(std::string& text, const char* keyword) {
  std::size_t n = std::strlen(keyword);
  if (text.size() <= n || !IsBlank(text[n]) || !text::EqualIgnoringCase(text.substr(0, n), keyword)) {
    return false;
  }
  text = TrimLeft(text.substr(n));
  return true;
}

// One operand of IF from `pos` on: up to a blank, or to "==" when
// `stopAtEquals`; double-quoted parts may hold blanks and are kept as written.
std::string ReadOperand(const std::string& text, std::size_t& pos, bool stopAtEquals) {
  std::string operand;
  while (pos < text.size() && !IsBlank(text[pos])) {
    if (stopAtEquals && text.compare(pos, 2, "==") == 0) break;
    if (text[pos] == '"') {
      std::size_t close = text.find('"', pos + 1);
      std::size_t end = close == std::string::npos ? text.size() : close + 1;
      operand.append(text, pos, end - pos);
      pos = end;
      continue;
    }
    operand += text[pos++];
  }
  return operand;
}

void SkipBlanks(const std::string& text, std::size_t& pos) {
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
}

bool IsAllFilesPattern(const std::string& pattern) {
  std::size_t cut = pattern.find_last_of("\\/:");
  std::string last = cut == std::string::npos ? pattern : pattern.substr(cut + 1);
  return last == "*" || last == "*.*";
}

}  // namespace

void CommandInterpreter::cdCommand(const std::string& rest) {
  std::string path = StripQuotes(Trim(rest));
  bool namesDrive = path.size() >= 2 && path[1] == ':';
  if (namesDrive && !disk_.hasDrive(text::UpperAscii(path[0]))) {
    write("Invalid drive\r\n");
    return;
  }
  if (path.empty() || (namesDrive && path.size() == 2)) {
    char drive = path.empty() ? disk_.currentDrive() : text::UpperAscii(path[0]);
    write(std::string(1, drive) + ":" + disk_.currentDirectoryOf(drive).value_or("\\") + "\r\n");
    return;
  }
  if (disk_.changeDirectory(path) != 0) write("Invalid directory\r\n");
}

void CommandInterpreter::renCommand(const std::string& rest) {
  std::vector<std::string> words = SplitWords(rest, false);
  if (words.size() < 2) {
    write("Required parameter missing\r\n");
    return;
  }
  if (words.size() > 2) {
    write("Too many parameters\r\n");
    return;
  }
  int error = disk_.rename(words[0], words[1]);
  if (error == dos_error::kAccessDenied) {
    write("Access denied\r\n");
  } else if (error == dos_error::kDiskFull) {
    write("Insufficient disk space\r\n");
  } else if (error != 0) {
    write("Duplicate file name or file not found\r\n");
  }
  // No match is no failure here: a family a patch lacks has no files to move.
  if (error != dos_error::kNone && error != dos_error::kFileNotFound) skipAfterFailedRename(error);
}

void CommandInterpreter::skipAfterFailedRename(int error) {
  if (batch_ == nullptr || renameSkip_.label.empty() || renameSkip_.error != dos_error::kNone) return;
  for (std::size_t i = batch_->next; i < batch_->lines.size(); ++i) {
    std::optional<std::string> name = batch::LabelName(batch_->lines[i]);
    if (name && text::EqualIgnoringCase(*name, renameSkip_.label)) {
      batch_->next = i + 1;
      renameSkip_.error = error;
      return;
    }
  }
}

void CommandInterpreter::skipToOnFailedRename(const std::string& label) { renameSkip_ = {label, dos_error::kNone}; }

// "del FOLDER" and "del *.*" empty a folder, as in DOS, after asking.
void CommandInterpreter::delCommand(const std::string& rest) {
  std::string pattern;
  for (const std::string& word : SplitWords(rest, false)) {
    if (word[0] != '/' && pattern.empty()) pattern = word;
  }
  if (pattern.empty()) {
    write("Required parameter missing\r\n");
    return;
  }
  if (disk_.isDirectory(pattern)) pattern += "\\*.*";
  if (IsAllFilesPattern(pattern)) {
    write("All files in directory will be deleted!\r\nAre you sure (Y/N)?");
    KeyCode key = console_.readKey();
    if (key > 32 && key < 127) write(std::string(1, static_cast<char>(key)));
    write("\r\n");
    if (key != 'Y' && key != 'y') return;
  }
  int error = disk_.remove(pattern);
  if (error == dos_error::kAccessDenied) {
    write("Access denied\r\n");
  } else if (error == dos_error::kPathNotFound) {
    write("Path not found\r\n");
  } else if (error != 0) {
    write("File not found\r\n");
  }
}

void CommandInterpreter::echoCommand(const std::string& rest) {
  const char* state = echoOn_ ? "ECHO is on\r\n" : "ECHO is off\r\n";
  if (rest.empty()) {
    write(state);
    return;
  }
  if (rest[0] == '"') {
    write(rest + "\r\n");
    return;
  }
  // "echo." (or "echo:", "echo/") prints what follows, even nothing.
  std::string text = rest.substr(1);
  if (!IsBlank(rest[0])) {
    write(text + "\r\n");
    return;
  }
  std::string word = Trim(text);
  if (word.empty()) {
    write(state);
  } else if (text::EqualIgnoringCase(word, "OFF")) {
    echoOn_ = false;
  } else if (text::EqualIgnoringCase(word, "ON")) {
    echoOn_ = true;
  } else {
    write(text + "\r\n");
  }
}

void CommandInterpreter::clsCommand(const std::string&) {
  console_.clearScreen();
  screenChanged();
}

// The key always comes from the console, also when the prompt is redirected.
void CommandInterpreter::pauseCommand(const std::string&) {
  write("Press any key to continue . . .");
  console_.readKey();
  write("\r\n");
}

void CommandInterpreter::modeCommand(const std::string&) {
  // The terminal keeps whatever size it has; "mode 80,25" only undoes what
  // a DOS program did to the video mode, which cannot happen here.
}

void CommandInterpreter::ifCommand(const std::string& rest) {
  std::string text = TrimLeft(rest);
  bool negate = TakeKeyword(text, "NOT");
  bool condition = false;
  std::size_t pos = 0;
  if (TakeKeyword(text, "EXIST")) {
    std::string name = StripQuotes(ReadOperand(text, pos, false));
    condition = disk_.findFirst(name);
  } else if (TakeKeyword(text, "ERRORLEVEL")) {
    std::string number = ReadOperand(text, pos, false);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
      write("Syntax error\r\n");
      return;
    }
    condition = errorLevel_ >= std::stoi(number.substr(0, 9));
  } else {
    std::string left = ReadOperand(text, pos, true);
    SkipBlanks(text, pos);
    if (left.empty() || text.compare(pos, 2, "==") != 0) {
      write("Syntax error\r\n");
      return;
    }
    pos += 2;
    SkipBlanks(text, pos);
    condition = left == ReadOperand(text, pos, false);
  }
  std::string command = TrimLeft(text.substr(pos));
  if (command.empty()) {
    write("Syntax error\r\n");
    return;
  }
  if (condition != negate) execute(command, false);
}

// Labels are searched from the top of the file, as DOS does.
void CommandInterpreter::gotoCommand(const std::string& rest) {
  if (batch_ == nullptr) return;
  std::vector<std::string> words = SplitWords(rest, false);
  std::string label = words.empty() ? "" : words[0];
  if (!label.empty() && label[0] == ':') label.erase(0, 1);
  for (std::size_t i = 0; !label.empty() && i < batch_->lines.size(); ++i) {
    std::optional<std::string> name = batch::LabelName(batch_->lines[i]);
    if (name && text::EqualIgnoringCase(*name, label)) {
      batch_->next = i + 1;
      return;
    }
  }
  write("Label not found\r\n");
  batch_->ended = true;
}

void CommandInterpreter::callCommand(const std::string& rest) { executeSimple(rest, true); }

void CommandInterpreter::remCommand(const std::string&) {}

// Outside a batch file there is no interpreter to leave: the caller owns it.
void CommandInterpreter::exitCommand(const std::string&) {
  if (batch_ != nullptr) exitRequested_ = true;
}

}  // namespace td
