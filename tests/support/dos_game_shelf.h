#pragma once
// An installation whose one game is a real DOS program, for DOSBox: the
// program folder TD, and a game folder with a long name and blanks holding
// the .COM of support/tail_com.h, its levels data and the levels patch B01,
// active, whose command extension adds arguments. Header only, so that the
// benchmarks use it too.
#include <string>

#include "install/game_ids.h"
#include "install/menu_columns.h"
#include "support/tail_com.h"
#include "support/temp_folder.h"
#include "tarn/config_line.h"

namespace td::test {

struct DosGameShelf {
  static constexpr const char* kMainTitle = "A shelf in DOSBox";
  static constexpr const char* kGameTitle = "Tail writer";
  static constexpr const char* kGameFolder = "GAMES/Wolfenstein 3-D registered";
  // The game's command and its levels patch's extension, as the launch
  // batch joins them; the command tail is all of it after the name.
  static constexpr const char* kCommand = "TAIL -x \"Blake  Stone\" 50%";
  static constexpr const char* kExtension = "-tedlevel 30 hard";
  static constexpr const char* kTail = " -x \"Blake  Stone\" 50% -tedlevel 30 hard";
  static constexpr const char* kPatchMaphead = "MAPHEAD of levels patch B01\r\n";
  // What the program writes, in the game folder.
  static constexpr const char* kWritten = "TAIL.TXT";

  // A graphics or levels list line.
  static std::string PatchListLine(const std::string& id, const std::string& title, const std::string& extension = "") {
    using install::MenuField;
    std::string line;
    install::WriteField(line, install::MenuFileKind::kLevels, MenuField::kId, id);
    install::WriteField(line, install::MenuFileKind::kLevels, MenuField::kTitle, title);
    if (!extension.empty()) install::WriteField(line, install::MenuFileKind::kLevels, MenuField::kExtension, extension);
    return line + "\r\n";
  }

  // The game's folder as a DOS path on the default drive C: = /.
  static std::string DosSpelling(const std::string& hostPath) {
    std::string dos = "C:" + hostPath;
    for (char& c : dos)
      if (c == '/') c = '\\';
    return dos;
  }

  explicit DosGameShelf(const TempFolder& folder) : folder_(folder) {
    folder.write("TD/TARNDECK.CFG", ConfigLine(install::kTitleLineId, kMainTitle, "", "") +
                                        ConfigLine("WL6", kGameTitle, kCommand, DosSpelling(gameFolder())));
    folder.write("TD/GRAPHICS.WL6", PatchListLine("A01", "Original graphics"));
    folder.write("TD/LEVELS.WL6", PatchListLine("B01", "Levels that pass arguments", kExtension));
    folder.write("TD/COLOR.CFG", "23,31,112,2,7\r\n");
    folder.write("TD/MENUFLAG.TRN", "1,1\r\n");
    game("TAIL.COM", TailComProgram());
    game("ACTIVE.WL6", "\"A01\",\"B01\"\r\n");
    game("maphead.wl6", "the game's own MAPHEAD\r\n");
    game("gamemaps.wl6", "the game's own GAMEMAPS\r\n");
    game("maphead.b01", kPatchMaphead);
    game("gamemaps.b01", "GAMEMAPS of levels patch B01\r\n");
  }

  std::string programFolder() const { return folder_.at("TD"); }
  std::string gameFolder() const { return folder_.at(kGameFolder); }
  void game(const std::string& name, const std::string& bytes) const {
    folder_.write(std::string(kGameFolder) + "/" + name, bytes);
  }

 private:
  const TempFolder& folder_;
};

}  // namespace td::test
