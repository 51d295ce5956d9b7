#pragma once
// Text handling of the command interpreter: batch file lines, %-parameters,
// redirection, argument words and labels. Pure functions over strings, so the
// batch language is tested without a disk.
#include <optional>
#include <string>
#include <vector>

namespace td::batch {

// The lines of a batch file: the text up to the first Ctrl-Z, split at LF,
// with a CR before the LF removed.
std::vector<std::string> SplitBatchLines(const std::string& text);

// %0-%9 replaced by the parameters (missing ones by nothing), %% by %; any
// other % stays as it is. Parameters left empty at the end of the line go
// with the blanks before them, so a program started as "PROGRAM %1 %2 %3"
// with one parameter gets that one alone in its command tail.
std::string SubstituteParameters(const std::string& line, const std::vector<std::string>& parameters);

struct Redirection {
  std::string command;  // the line without the redirection
  std::string target;   // file name, empty when there is no redirection
  bool append = false;  // ">>"
};
// Takes "> file" or ">> file" out of a command line (anywhere in it, outside
// double quotes). With several, the last one counts.
Redirection SplitRedirection(const std::string& line);

// Words separated by blanks and tabs; double quotes group blanks into a word.
// The quotes are removed unless `keepQuotes`.
std::vector<std::string> SplitWords(const std::string& text, bool keepQuotes);

// The name of a label line (":end", ": recover", "  :x") or nullopt.
std::optional<std::string> LabelName(const std::string& line);

// The letter of a line that only names a drive ("C:", "d:  "), upper case;
// 0 for anything else.
char DriveLineLetter(const std::string& line);

// The leading run of characters that can name a built-in: it stops at
// blanks, tabs and the characters DOS lets follow a command word directly
// ("cd..", "cd\", "echo.").
std::size_t CommandWordLength(const std::string& text);

bool IsBlank(char c);
std::string TrimLeft(const std::string& text);
std::string Trim(const std::string& text);
// One pair of surrounding double quotes removed.
std::string StripQuotes(const std::string& text);

}  // namespace td::batch
