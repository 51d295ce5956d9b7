#pragma once
// Reads a desktop entry back as a desktop does, by freedesktop.org's rules
// for desktop entries, written here apart from tarn's writer so that a
// fault in one is not copied into the other: a key's string value
// unescaped, and an Exec value split into its argv.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace td::test {

// \s \n \t \r \\ in a string value; any other escape is a fault.
inline std::string UnescapedString(const std::string& value) {
  std::string text;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\') {
      text += value[i];
      continue;
    }
    EXPECT_LT(i + 1, value.size()) << "a backslash ends " << value;
    if (i + 1 >= value.size()) break;
    const char next = value[++i];
    const std::string known = "sntr\\";
    EXPECT_NE(known.find(next), std::string::npos) << "unknown escape \\" << next << " in " << value;
    text += next == 's' ? ' ' : next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next;
  }
  return text;
}

// The Exec rules after the string ones: blanks part the arguments; a
// reserved character stands only inside double quotes, where a backslash
// escapes " ` $ and \; "%%" is one "%", and no field code is there.
inline std::vector<std::string> ExecArguments(const std::string& value) {
  const std::string line = UnescapedString(value);
  const std::string reserved = "\t\n'\\><~|&;$*?#()`";
  std::vector<std::string> argv;
  std::optional<std::string> current;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (!quoted && c == ' ') {
      if (current) argv.push_back(*current);
      current.reset();
      continue;
    }
    if (!current) current = "";
    if (c == '"') {
      quoted = !quoted;
    } else if (quoted && c == '\\') {
      EXPECT_LT(i + 1, line.size()) << line;
      if (i + 1 >= line.size()) break;
      const char next = line[++i];
      EXPECT_NE(std::string("\"`$\\").find(next), std::string::npos) << "\\" << next << " in quotes: " << line;
      *current += next;
    } else if (c == '%') {
      EXPECT_TRUE(i + 1 < line.size() && line[i + 1] == '%') << "a field code in " << line;
      *current += '%';
      ++i;
    } else {
      EXPECT_TRUE(quoted || reserved.find(c) == std::string::npos) << "unquoted " << c << " in " << line;
      *current += c;
    }
  }
  EXPECT_FALSE(quoted) << "an open quote in " << line;
  if (current) argv.push_back(*current);
  return argv;
}

// The raw value of `key` in a desktop entry file, if it has one.
inline std::optional<std::string> EntryValue(const std::string& path, const std::string& key) {
  std::ifstream file(path, std::ios::binary);
  for (std::string line; std::getline(file, line);)
    if (line.starts_with(key + "=")) return line.substr(key.size() + 1);
  return std::nullopt;
}

}  // namespace td::test
