#pragma once
// The layout of the four kinds of menu file, column by column, in one
// table, with the one reader and the one writer of a field. Every entry is
// one line; a field is taken by position and width, and a field lying
// wholly or partly beyond the end of a short line yields only the
// characters that exist. Lines the editor writes are 256 characters.
#include <span>
#include <string>
#include <string_view>

namespace td::install {

enum class MenuFileKind { kMainMenu, kAddons, kGraphics, kLevels };

enum class MenuField {
  kId,         // line kind or game id (main menu), patch id (lists)
  kTitle,      // also the main-menu title and the browser switches
  kCommand,    // a game's or add-on's command line; the browser program
  kPath,       // a game's or add-on's folder with its drive; the browser folder
  kDrive,      // the first two characters of the path, read on their own
  kDelay,      // an add-on's end-screen delay
  kExtension,  // a levels patch's command extension
};

struct FieldColumns {
  MenuField field;
  int first;  // 1-based column
  int width;
  bool trimmed;     // trailing blanks dropped when read
  bool upperCased;  // converted to upper case when read
};

// The fields of a kind of file, in column order.
std::span<const FieldColumns> FieldsOf(MenuFileKind kind);
// The columns of one field; a field the kind does not have is a program
// error and aborts.
const FieldColumns& ColumnsOf(MenuFileKind kind, MenuField field);

// A field of a line as the readers take it.
std::string ReadField(std::string_view line, MenuFileKind kind, MenuField field);
// Writes a value into its columns, replacing at most the field's width and
// padding a short line with blanks to reach them.
void WriteField(std::string& line, MenuFileKind kind, MenuField field, std::string_view value);

// The width of every line the editor writes, and the last column a reader
// looks at.
inline constexpr int kMenuLineWidth = 256;
// A new entry before its fields are written.
inline std::string BlankMenuLine() { return std::string(kMenuLineWidth, ' '); }

// Add-on titles hold title, author and date under the editor's heading.
inline const std::string kAddonTitleHeading = "Title of addon                         Author                     Date";
// Title, author and date placed under that heading (columns 1, 40, 67).
std::string AddonTitle(std::string_view title, std::string_view author, std::string_view date);

// Whether an add-on's delay field holds an end screen: one or two digits
// with blanks around them (" 5", "5 ", "12"). Blank means no end screen;
// anything else ("5a", "-1") the launch script treats as blank too.
bool IsEndScreenDelay(std::string_view delay);

}  // namespace td::install
