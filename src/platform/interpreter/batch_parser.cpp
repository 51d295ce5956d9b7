/*
 * Cuts the text of a batch file into lines and each line into the pieces the command interpreter
 * acts on. A batch line first has its parameters put in, and only then is it searched for a label,
 * a redirection, a drive letter or a command word, so a ">" that arrives through a parameter
 * counts as redirection too. The functions share no state and report odd input through their
 * return values. An unclosed double quote is taken to run to the end of the text.
 */
#include "platform/interpreter/batch_parser.h"

#include <cctype>
#include <cstring>

#include "platform/text/text.h"

namespace td::batch {

namespace {

constexpr char kCtrlZ = 26;

// Index of the double quote that closes the one at `open`, or npos.
std::size_t ClosingQuote(const std::string& text, std::size_t open) { return text.find('"', open + 1); }

// Reads the file name after a ">" from `pos` on; moves `pos` past it.
std::string ReadTarget(const std::string& text, std::size_t& pos) {
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  std::string target;
  // Stopping at ">" without consuming it lets SplitRedirection see the next redirection in
  // "a>b>c". Quoted and bare pieces join into one name: "my dir"\out.txt gives my dir\out.txt.
  while (pos < text.size() && !IsBlank(text[pos]) && text[pos] != '>' && text[pos] != '<' && text[pos] != '|') {
    if (text[pos] == '"') {
      std::size_t close = ClosingQuote(text, pos);
      if (close == std::string::npos) close = text.size();
      target.append(text, pos + 1, close - pos - 1);
      pos = close < text.size() ? close + 1 : close;
      continue;
    }
    target += text[pos++];
  }
  return target;
}

}  // namespace

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string TrimLeft(const std::string& text) {
  std::size_t start = 0;
  while (start < text.size() && IsBlank(text[start])) ++start;
  return text.substr(start);
}

std::string Trim(const std::string& text) {
  std::string left = TrimLeft(text);
  std::size_t end = left.size();
  while (end > 0 && IsBlank(left[end - 1])) --end;
  return left.substr(0, end);
}

std::string StripQuotes(const std::string& text) {
  // The size test keeps a lone quote, which is both front and back, from being cut as a pair.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    return text.substr(1, text.size() - 2);
  }
  return text;
}

std::vector<std::string> SplitBatchLines(const std::string& text) {
  std::string body = text.substr(0, text.find(kCtrlZ));
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < body.size()) {
    std::size_t end = body.find('\n', start);
    if (end == std::string::npos) end = body.size();
    std::string line = body.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    // Stepping over the LF means a final LF adds no empty line: "a\n" gives one line, while
    // "a\n\nb" gives three.
    start = end + 1;
  }
  return lines;
}

std::string SubstituteParameters(const std::string& line, const std::vector<std::string>& parameters) {
  std::string out;
  // Where the line's text ends before parameters that were empty and the
  // blanks between them, and whether any such parameter came after it.
  std::size_t solidEnd = 0;
  // Set by an empty parameter and cleared by the next non-blank text, so a gap in mid-line keeps
  // its blanks.
  bool emptyAfterSolid = false;
  auto added = [&](std::string_view text) {
    out += text;
    if (text.find_first_not_of(" \t") == std::string_view::npos) return;
    solidEnd = out.size();
    emptyAfterSolid = false;
  };
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (c != '%' || i + 1 >= line.size()) {
      added(std::string_view(&c, 1));
      continue;
    }
    char next = line[i + 1];
    if (next == '%') {
      added("%");
      ++i;
    } else if (next >= '0' && next <= '9') {
      std::size_t index = static_cast<std::size_t>(next - '0');
      // Index 0 is the batch file's own name, which runBatch puts ahead of the arguments.
      const std::string_view value = index < parameters.size() ? std::string_view(parameters[index]) : "";
      if (value.empty())
        emptyAfterSolid = true;
      else
        added(value);
      ++i;
    } else {
      added(std::string_view(&c, 1));
    }
  }
  // "PROGRAM %1 %2 ... %9" with fewer parameters passes only those.
  if (emptyAfterSolid) out.resize(solidEnd);
  return out;
}

// Everything but the redirection is copied unchanged, quotes and blanks included, because
// executeRedirected takes an equal length to mean that there was none. A ">" with no name after it
// shortens the command and leaves the target empty, which is reported there as an error.
Redirection SplitRedirection(const std::string& line) {
  Redirection result;
  std::size_t pos = 0;
  while (pos < line.size()) {
    char c = line[pos];
    if (c == '"') {
      std::size_t close = ClosingQuote(line, pos);
      std::size_t end = close == std::string::npos ? line.size() : close + 1;
      result.command.append(line, pos, end - pos);
      pos = end;
    } else if (c == '>') {
      result.append = pos + 1 < line.size() && line[pos + 1] == '>';
      pos += result.append ? 2 : 1;
      result.target = ReadTarget(line, pos);
    } else {
      result.command += c;
      ++pos;
    }
  }
  return result;
}

std::vector<std::string> SplitWords(const std::string& text, bool keepQuotes) {
  std::vector<std::string> words;
  std::size_t pos = 0;
  while (true) {
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    if (pos >= text.size()) break;
    std::string word;
    while (pos < text.size() && !IsBlank(text[pos])) {
      // Quotes may open in mid-word: a"b c"d is the single word ab cd, and "" yields an empty
      // word.
      if (text[pos] != '"') {
        word += text[pos++];
        continue;
      }
      std::size_t close = ClosingQuote(text, pos);
      std::size_t end = close == std::string::npos ? text.size() : close;
      if (keepQuotes) word += '"';
      word.append(text, pos + 1, end - pos - 1);
      if (keepQuotes && close != std::string::npos) word += '"';
      pos = close == std::string::npos ? end : end + 1;
    }
    words.push_back(word);
  }
  return words;
}

std::optional<std::string> LabelName(const std::string& line) {
  std::string text = TrimLeft(line);
  if (text.empty() || text[0] != ':') return std::nullopt;
  std::string rest = TrimLeft(text.substr(1));
  std::size_t end = 0;
  while (end < rest.size() && !IsBlank(rest[end])) ++end;
  // A bare ":" gives an empty name, not nullopt.
  return rest.substr(0, end);
}

char DriveLineLetter(const std::string& line) {
  std::string text = Trim(line);
  // isalpha needs the cast, since a negative char is outside its domain.
  if (text.size() != 2 || text[1] != ':' || !std::isalpha(static_cast<unsigned char>(text[0]))) {
    return 0;
  }
  return text::UpperAscii(text[0]);
}

std::size_t CommandWordLength(const std::string& text) {
  static constexpr const char* kStops = " \t.\\/:=,;+\"<>|[]()";
  // strchr also matches the terminating zero of kStops, so a NUL in the text ends the word. The
  // result is 0 when the text starts with a stop character.
  std::size_t length = 0;
  while (length < text.size() && std::strchr(kStops, text[length]) == nullptr) ++length;
  return length;
}

}  // namespace td::batch
