/*
 * Builds menu and list lines with their fields at set columns, and runs the launcher program
 * against a temporary folder holding one game. The constructor lays down the configuration, a
 * browser script and the game's folder; the write methods add lists and game files, which have to
 * be in place before a run is to read them. A run feeds its keys to the program, and the marked
 * methods then find the highlighted row on the screen.
 */
#include "support/launcher_fixture.h"

#include <sys/stat.h>

#include <cstdio>

#include "install/menu_columns.h"
#include "launcher/launcher_menus.h"

namespace td::test {

std::string PatchLine(const std::string& id, const std::string& title, const std::string& extension) {
  using install::MenuField;
  const install::MenuFileKind kind = install::MenuFileKind::kLevels;
  std::string line;
  install::WriteField(line, kind, MenuField::kId, FixedText(id, 3));
  // The title takes 74 characters from column 5, so it ends at column 78 and leaves column 79 free
  // before the extension at column 80.
  install::WriteField(line, kind, MenuField::kTitle, FixedText(title, 74));
  install::WriteField(line, kind, MenuField::kExtension, extension);
  return RightTrimmed(line);
}

std::string AddonLine(const std::string& title, const std::string& command, const std::string& path,
                      const std::string& delay) {
  using install::MenuField;
  const install::MenuFileKind kind = install::MenuFileKind::kAddons;
  std::string line = install::BlankMenuLine();
  install::WriteField(line, kind, MenuField::kTitle, title);
  install::WriteField(line, kind, MenuField::kCommand, command);
  install::WriteField(line, kind, MenuField::kPath, path);
  install::WriteField(line, kind, MenuField::kDelay, FixedText(delay, 2));
  return line;
}

LauncherProgram::LauncherProgram(const std::string& gamePath) {
  program.install({MenuLine("TXT", "/S", "LIST", "C:\\TD"), MenuLine("WL6", kGameTitle, "WOLF3D", gamePath),
                   MenuLine("END", "Leave")});
  program.folder.write("TD/LIST", "#!/bin/sh\n");
  chmod(program.folder.at("TD/LIST").c_str(), 0755);
  program.folder.makeFolder(kGameFolder);
  program.menus = LauncherMenus();
}

void LauncherProgram::writeGraphics(const std::vector<std::string>& lines) const {
  program.writeProgramFile("GRAPHICS.WL6", lines);
}

void LauncherProgram::writeLevels(const std::vector<std::string>& lines) const {
  program.writeProgramFile("LEVELS.WL6", lines);
}

void LauncherProgram::writeActive(const std::string& graphicsId, const std::string& levelsId) const {
  writeGameFile("ACTIVE.WL6", "\"" + FixedText(graphicsId, 3) + "\",\"" + FixedText(levelsId, 3) + "\"\r\n");
}

void LauncherProgram::writeGameFile(const std::string& name, const std::string& bytes) const {
  program.folder.write(std::string(kGameFolder) + "/" + name, bytes);
}

bool LauncherProgram::fromMainMenu(const std::vector<KeyCode>& keys) {
  std::vector<KeyCode> all = {key::kEnter};
  all.insert(all.end(), keys.begin(), keys.end());
  return run("MAIN", all);
}

bool LauncherProgram::afterPlaying(const std::vector<KeyCode>& keys) {
  // The flag file has to bear the game's extension before the program starts with WL6 as its
  // argument instead of MAIN.
  std::rename(program.folder.at("TD/MENUFLAG.TRN").c_str(), program.folder.at("TD/MENUFLAG.WL6").c_str());
  return run("WL6", keys);
}

bool LauncherProgram::run(const std::string& argument, const std::vector<KeyCode>& keys) {
  return program.runKeys(argument, keys);
}

int LauncherProgram::markedRow(int column) const {
  // Looks from the top down, so the first row with attribute 112 at this column wins.
  for (int r = 5; r <= 23; ++r)
    if (program.attributeAt(r, column) == 112) return r;
  return 0;
}

int LauncherProgram::markedGameItem() const {
  const int row = markedRow();
  // Item 1 stands on row 5, so row 7 is item 3; no mark stays 0 and does not become -4.
  return row == 0 ? 0 : row - 4;
}

std::string LauncherProgram::markedEntry() const {
  const int row = markedRow();
  if (row == 0) return "";
  const std::string inside = program.row(row).substr(2, 76);
  const std::size_t first = inside.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  // With text from index 3 to index 7 the length is 7 - 3 + 1 = 5.
  return inside.substr(first, inside.find_last_not_of(' ') - first + 1);
}

}  // namespace td::test
