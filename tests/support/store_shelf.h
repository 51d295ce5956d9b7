#pragma once
// A HOME with games where the stores put them, for the tests of tarn scan
// with no folder: a native Steam root with a game of its own, a library its
// libraryfolders.vdf names (Wolfenstein 3D with Spear of Destiny in
// base/m1), an older library only its config.vdf names (spelt SteamApps),
// ~/.steam/steam a link to the root, a Flatpak root, and GOG packages in
// each of their layouts. Folders as the store writes them, the data files
// made up.
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "tarn/setup/setup_fixture.h"

namespace td::test {

struct StoreShelf {
  std::string home;                // HOME
  std::vector<std::string> games;  // the game folders, in the order a scan finds them
};

inline StoreShelf WriteStoreShelf(const TempFolder& t) {
  const std::string root = std::filesystem::canonical(t.path()).string() + "/";
  const std::string steam = "home/.local/share/Steam/";
  const std::string flatpak = "home/.var/app/com.valvesoftware.Steam/.local/share/Steam/";
  const std::pair<std::string, std::string> games[] = {
      {steam + "steamapps/common/The Apogee Throwback Pack/Blake Stone", "BS6"},
      {"lib1/steamapps/common/Wolfenstein 3D/base", "WL6"},
      {"lib1/steamapps/common/Wolfenstein 3D/base/m1", "SOD"},
      {"lib2/SteamApps/common/Spear of Destiny/base", "SOD"},
      {flatpak + "steamapps/common/Blake Stone Planet Strike/Blake Stone - Planet Strike", "VSI"},
      {"home/GOG Games/Blake Stone Aliens of Gold/data", "BS6"},
      {"home/GOG Games/Spear of Destiny/M1", "SOD"},
      {"home/GOG Games/Wolfenstein 3D", "WL6"},
      {"home/GOG Games/Wolfenstein 3D/m1", "SOD"},
  };
  StoreShelf shelf{root + "home", {}};
  for (const auto& [folder, extension] : games) {
    WriteGameFiles(t, folder, extension);
    if (extension == "WL6") t.write(folder + "/WOLF3D.EXE", "MZ");
    if (extension == "SOD") t.write(folder + "/SPEAR.EXE", "MZ");
    shelf.games.push_back(root + folder);
  }
  // Beside them what is no game: a store folder without data files, and
  // GOG's other missions of the older Spear package.
  t.write(steam + "steamapps/common/Spear of Destiny/base/readme.txt", "not a game\r\n");
  WriteGameFiles(t, "home/GOG Games/Spear of Destiny/M2", "SOD");
  t.write(steam + "steamapps/libraryfolders.vdf", "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" + root +
                                                      steam.substr(0, steam.size() - 1) +
                                                      "\"\n\t}\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"" + root +
                                                      "lib1\"\n\t\t\"apps\"\n\t\t{\n\t\t\t\"2270\"\t\t\"1\"\n"
                                                      "\t\t}\n\t}\n}\n");
  t.write(steam + "config/config.vdf",
          "\"InstallConfigStore\"\n{\n\t\"Software\"\n\t{\n\t\t\"Valve\"\n\t\t{\n\t\t\t\"Steam\"\n\t\t\t{\n"
          "\t\t\t\t\"BaseInstallFolder_1\"\t\t\"" +
              root + "lib2\"\n\t\t\t}\n\t\t}\n\t}\n}\n");
  t.makeFolder("home/.steam");
  if (symlink((root + steam).c_str(), t.at("home/.steam/steam").c_str()) != 0)
    throw std::runtime_error("cannot make the ~/.steam/steam link");
  return shelf;
}

}  // namespace td::test
