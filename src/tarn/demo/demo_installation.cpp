// Writes the demo installation from the tables of demo_content.cpp. The
// menu files are laid out column by column as the menu editor writes them:
// 256-character lines with each field at its place, CR LF line ends.
#include "tarn/demo/demo_installation.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "install/active_record.h"
#include "install/default_colours.h"
#include "install/file_names.h"
#include "install/flag_record.h"
#include "install/game_ids.h"
#include "install/menu_columns.h"
#include "install/menu_file_text.h"
#include "platform/dos/dos_disk.h"
#include "platform/process/executables.h"
#include "platform/text/text.h"
#include "tarn/demo/demo_content.h"

namespace td {

namespace {

namespace fs = std::filesystem;

using install::MenuField;
using install::MenuFileKind;

// A menu file line under construction: 256 blanks, each field written into
// its columns and cut to its width.
class MenuLine {
 public:
  explicit MenuLine(MenuFileKind kind) : kind_(kind) {}
  MenuLine& put(MenuField field, const std::string& text) {
    install::WriteField(line_, kind_, field, text);
    return *this;
  }
  std::string text() const { return install::MenuFileText({line_}); }

 private:
  MenuFileKind kind_;
  std::string line_ = install::BlankMenuLine();
};

std::size_t PathWidth(MenuFileKind kind) {
  return static_cast<std::size_t>(install::ColumnsOf(kind, MenuField::kPath).width);
}

std::string WithCrLf(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

class DemoWriter {
 public:
  DemoWriter(std::string root, const std::map<char, std::string>& drives)
      : root_(std::move(root)), disk_(drives, "/"), program_(root_ + "/TARNDECK") {}

  tarn::Outcome write() {
    if (tarn::Outcome root = checkRoot(); !root.ok()) return root;
    writeProgramFolder();
    for (const demo::Game& game : demo::Games()) writeGameFolder(game);
    for (const demo::Addon& addon : demo::Addons()) writeAddonFolder(addon);
    return failure_;
  }

 private:
  tarn::Outcome checkRoot() {
    std::error_code error;
    if (fs::exists(root_, error) && (!fs::is_directory(root_, error) || !fs::is_empty(root_, error)))
      return tarn::Outcome::Failed(root_ + " is not empty; --make-demo writes only into a new or empty folder");
    fs::create_directories(program_, error);
    if (error) return tarn::Outcome::Failed("cannot make " + program_ + ": " + error.message());
    return {};
  }

  // The DOS spelling of a folder of the installation, checked against the
  // width of the menu file field that holds it.
  std::string dosPath(const std::string& hostFolder, std::size_t width) {
    std::optional<std::string> path = disk_.toDosPath(hostFolder);
    if (!path) {
      fail(hostFolder + " lies on no DOS drive (see TARNDECK_DRIVES)");
      return "";
    }
    if (path->size() > width)
      fail("the DOS path " + *path + " is longer than the " + std::to_string(width) +
           " characters a menu file holds; choose a shorter folder");
    return *path;
  }

  // The first failure is the one told; the writing goes on past it.
  void fail(const std::string& message) {
    if (failure_.ok()) failure_ = tarn::Outcome::Failed(message);
  }

  void file(const std::string& hostPath, const std::string& bytes, bool executable = false) {
    std::error_code error;
    fs::create_directories(fs::path(hostPath).parent_path(), error);
    std::ofstream out(hostPath, std::ios::binary | std::ios::trunc);
    out << bytes;
    out.close();
    if (!out) fail("cannot write " + hostPath);
    if (executable && !executables::MakeExecutable(hostPath)) fail("cannot make " + hostPath + " executable");
  }

  void programFile(const std::string& name, const std::string& bytes) { file(program_ + "/" + name, bytes); }

  void writeProgramFolder() {
    programFile(install::kMainMenuFile, mainMenu());
    programFile(install::kAddonFile, addonMenu());
    for (const demo::Game& game : demo::Games()) {
      programFile(install::GraphicsListFile(game.id), patchList(game.graphics, MenuFileKind::kGraphics));
      programFile(install::LevelsListFile(game.id), patchList(game.levels, MenuFileKind::kLevels));
    }
    programFile(install::kColourFile, install::DefaultColourRecord());
    // No add-on has been started yet, so the add-on position is one past
    // the 600 entries a list can hold: the add-on menu then names no last
    // selection and highlights its first entry, until the first launch
    // stores a real one. (A position of 0 would not do: the menu program
    // makes it 1 as it starts.) The main menu opens on its first item.
    programFile(install::kMainFlag, install::FlagRecordText({601, 1}));
    for (const demo::Document& document : demo::ProgramDocuments()) programFile(document.name, WithCrLf(document.text));
  }

  std::string mainMenu() {
    const MenuFileKind kind = MenuFileKind::kMainMenu;
    std::string text =
        MenuLine(kind).put(MenuField::kId, install::kTitleLineId).put(MenuField::kTitle, "TarnDeck demo shelf").text();
    text += MenuLine(kind).put(MenuField::kId, install::kBrowserLineId).put(MenuField::kCommand, "less").text();
    for (const demo::Game& game : demo::Games()) {
      std::string path = dosPath(root_ + "/GAMES/" + game.folder, PathWidth(kind));
      text += MenuLine(kind)
                  .put(MenuField::kId, game.id)
                  .put(MenuField::kTitle, game.title)
                  .put(MenuField::kCommand, game.command)
                  .put(MenuField::kPath, path)
                  .text();
    }
    for (const demo::Item& item : demo::OtherItems())
      text += MenuLine(kind).put(MenuField::kId, item.id).put(MenuField::kTitle, item.title).text();
    return text;
  }

  // Title, author and date sit under the editor's heading.
  std::string addonMenu() {
    const MenuFileKind kind = MenuFileKind::kAddons;
    std::string text;
    for (const demo::Addon& addon : demo::Addons()) {
      std::string path = dosPath(root_ + "/ADDONS/" + addon.folder, PathWidth(kind));
      text += MenuLine(kind)
                  .put(MenuField::kTitle, install::AddonTitle(addon.title, addon.author, addon.date))
                  .put(MenuField::kCommand, addon.command)
                  .put(MenuField::kPath, path)
                  .put(MenuField::kDelay, addon.delay)
                  .text();
    }
    return text;
  }

  static std::string patchList(const std::vector<demo::Patch>& patches, MenuFileKind kind) {
    std::string text;
    for (const demo::Patch& patch : patches) {
      MenuLine line(kind);
      line.put(MenuField::kId, patch.id).put(MenuField::kTitle, patch.title);
      if (kind == MenuFileKind::kLevels) line.put(MenuField::kExtension, patch.extension);
      text += line.text();
    }
    return text;
  }

  void writeGameFolder(const demo::Game& game) {
    const std::string folder = root_ + "/GAMES/" + game.folder;
    const std::string data = text::LowerCased(game.dataId);
    for (const std::string& name : demo::DataFiles())
      file(folder + "/" + name + "." + data, game.name + " original " + text::UpperCased(name) + "\n");
    writePatches(game, game.graphics, false, folder);
    writePatches(game, game.levels, true, folder);
    // The game menu reads and writes its active patches in the game's folder.
    file(folder + "/" + install::ActiveFile(game.id),
         install::ActiveRecordText({game.activeGraphics, game.activeLevels}));
    file(folder + "/" + text::LowerCased(game.command),
         demo::StandInScript(text::LowerCased(game.command), game.title, data), true);
  }

  void writePatches(const demo::Game& game, const std::vector<demo::Patch>& patches, bool levels,
                    const std::string& folder) {
    for (const demo::Patch& patch : patches) {
      if (patch.files.empty()) continue;  // the original: nothing of its own, not even a document
      const std::string extension = text::LowerCased(patch.id);
      const std::string kind = levels ? "Levels" : "Graphics";
      for (const std::string& name : patch.files)
        file(folder + "/" + name + "." + extension,
             kind + " patch " + patch.id + " (" + patch.title + ") " + text::UpperCased(name) + "\n");
      file(folder + "/readme." + extension, WithCrLf(demo::PatchReadme(game, patch, levels)));
    }
  }

  void writeAddonFolder(const demo::Addon& addon) {
    const std::string folder = root_ + "/ADDONS/" + addon.folder;
    for (const char* name : {"vswap", "maphead", "gamemaps"})
      file(folder + "/" + std::string(name) + ".wl6", addon.title + " " + text::UpperCased(name) + "\n");
    file(folder + "/README.TXT", WithCrLf(demo::AddonReadme(addon)));
    file(folder + "/" + text::LowerCased(addon.command),
         demo::StandInScript(text::LowerCased(addon.command), addon.title, "wl6"), true);
  }

  std::string root_;
  DosDisk disk_;
  std::string program_;
  tarn::Outcome failure_;
};

}  // namespace

tarn::Outcome WriteDemoInstallation(const std::string& hostFolder, const std::map<char, std::string>& drives) {
  DemoWriter writer(hostFolder, drives);
  return writer.write();
}

tarn::Outcome WriteDemoInstallation(const std::string& hostFolder) {
  return WriteDemoInstallation(hostFolder, DosDisk::DrivesFromSetting(std::getenv("TARNDECK_DRIVES")));
}

}  // namespace td
