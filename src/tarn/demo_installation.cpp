// Writes the demo installation from the tables of demo_content.cpp. The
// menu files are laid out column by column as the menu editor writes them:
// 256-character lines with each field at its place, CR LF line ends.
#include "tarn/demo_installation.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/dos/dos_disk.h"
#include "tarn/demo_content.h"

namespace td {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kLineWidth = 256;
// Both path fields end at column 254: 127 + 128 - 1 in the main menu and 123 + 132 - 1 in the
// add-on menu. dosPath checks against these constants while put cuts at its own literal width, so
// the two must be changed together.
constexpr std::size_t kGamePathWidth = 128;
constexpr std::size_t kAddonPathWidth = 132;

// A menu file line under construction: 256 blanks, fields written into
// their columns (1-based), each cut to its width.
class FixedLine {
 public:
  // Columns must be 1 or more, since column 0 would wrap round to a huge offset and make replace
  // throw.
  FixedLine& put(std::size_t column, std::size_t width, const std::string& text) {
    // The number of characters replaced equals the number inserted, so the line stays 256 long and
    // later columns do not shift. With column 80, width 46 and "less", only offsets 79 to 82
    // change; a shorter text does not blank what an earlier put left behind.
    line_.replace(column - 1, std::min(width, text.size()), text.substr(0, width));
    return *this;
  }
  std::string text() const { return line_ + "\r\n"; }

 private:
  std::string line_ = std::string(kLineWidth, ' ');
};

std::string Lower(std::string text) {
  // The cast matters because tolower is undefined for negative values, which a plain char above
  // 127 can have.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Expects bare LF input: a text that already holds CR LF would come out with CR CR LF.
std::string WithCrLf(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

class DemoWriter {
 public:
  DemoWriter(std::string root, const std::map<char, std::string>& drives)
      : root_(std::move(root)), disk_(drives, "/"), program_(root_ + "/TARNDECK") {}

  // Only a failing root check stops the work. Later failures collect in failure_ while the
  // remaining files are still written, and the result is true only if none was recorded.
  bool write(std::string& failure) {
    if (!checkRoot(failure)) return false;
    writeProgramFolder();
    for (const demo::Game& game : demo::Games()) writeGameFolder(game);
    for (const demo::Addon& addon : demo::Addons()) writeAddonFolder(addon);
    failure = failure_;
    return failure_.empty();
  }

 private:
  bool checkRoot(std::string& failure) {
    std::error_code error;
    // A missing path or an empty folder passes. The directory test has to come before is_empty,
    // which is also true for a file of zero length.
    if (fs::exists(root_, error) && (!fs::is_directory(root_, error) || !fs::is_empty(root_, error))) {
      failure = root_ + " is not empty; --make-demo writes only into a new or empty folder";
      return false;
    }
    // This makes root_ as well, since program_ lies below it. The error code decides the outcome,
    // not the return value, which is false when the folder already exists.
    fs::create_directories(program_, error);
    if (error) failure = "cannot make " + program_ + ": " + error.message();
    return !error;
  }

  // The DOS spelling of a folder of the installation, checked against the
  // width of the menu file field that holds it.
  std::string dosPath(const std::string& hostFolder, std::size_t width) {
    std::optional<std::string> path = disk_.toDosPath(hostFolder);
    if (!path) {
      fail(hostFolder + " lies on no DOS drive (see TARNDECK_DRIVES)");
      // The caller goes on with a blank path field; the recorded failure still makes write return
      // false.
      return "";
    }
    // A path of exactly the field's width fits. A longer one is still returned and then cut by
    // put, so the menu file is written but the run counts as failed.
    if (path->size() > width)
      fail("the DOS path " + *path + " is longer than the " + std::to_string(width) +
           " characters a menu file holds; choose a shorter folder");
    return *path;
  }

  // An empty failure_ means success, so a message must never be empty.
  void fail(const std::string& message) {
    if (failure_.empty()) failure_ = message;
  }

  void file(const std::string& hostPath, const std::string& bytes, bool executable = false) {
    std::error_code error;
    // The error is not looked at here: if the folder could not be made, opening the file fails too
    // and is reported below.
    fs::create_directories(fs::path(hostPath).parent_path(), error);
    std::ofstream out(hostPath, std::ios::binary | std::ios::trunc);
    out << bytes;
    // Closing before the test flushes the buffer, so a write error that only shows at that point,
    // such as a full disk, is still noticed.
    out.close();
    if (!out) fail("cannot write " + hostPath);
    if (executable && chmod(hostPath.c_str(), 0755) != 0) fail("cannot make " + hostPath + " executable");
  }

  void programFile(const std::string& name, const std::string& bytes) { file(program_ + "/" + name, bytes); }

  void writeProgramFolder() {
    programFile("TARNDECK.CFG", mainMenu());
    programFile("ADDON.CFG", addonMenu());
    for (const demo::Game& game : demo::Games()) {
      programFile("GRAPHICS." + game.id, patchList(game.graphics, false));
      programFile("LEVELS." + game.id, patchList(game.levels, true));
    }
    // Menu white on blue, frame light cyan on blue, highlight black on light
    // grey, double lines, status rows light grey on blue.
    programFile("COLOR.CFG", "31,27,112,2,23\r\n");
    programFile("MENUFLAG.TRN", "1,1\r\n");
    for (const demo::Document& document : demo::ProgramDocuments())
      programFile(document.name, WithCrLf(document.text));
  }

  std::string mainMenu() {
    // Fields are id 1-3, title 5-78, command 80-125 and path 127-254, which leaves columns 4, 79
    // and 126 blank as separators. The BAT line carries only a title and the TXT line only a
    // command.
    std::string text = FixedLine().put(1, 3, "BAT").put(5, 74, "TarnDeck demo shelf").text();
    text += FixedLine().put(1, 3, "TXT").put(80, 46, "less").text();
    for (const demo::Game& game : demo::Games()) {
      std::string path = dosPath(root_ + "/GAMES/" + game.folder, kGamePathWidth);
      text += FixedLine()
                  .put(1, 3, game.id)
                  .put(5, 74, game.title)
                  .put(80, 46, game.command)
                  .put(127, 128, path)
                  .text();
    }
    for (const demo::Item& item : demo::OtherItems())
      text += FixedLine().put(1, 3, item.id).put(5, 74, item.title).text();
    return text;
  }

  // Title, author and date sit under the editor's heading "Title of addon"
  // (column 1), "Author" (column 40) and "Date" (column 67).
  std::string addonMenu() {
    std::string text;
    for (const demo::Addon& addon : demo::Addons()) {
      std::string path = dosPath(root_ + "/ADDONS/" + addon.folder, kAddonPathWidth);
      // Title, author and date adjoin without a gap (1-39, 40-66, 67-74), so a title of full width
      // runs straight into the author. The path ends at 254 and the delay fills 255-256, the last
      // two columns of the line.
      text += FixedLine()
                  .put(1, 39, addon.title)
                  .put(40, 27, addon.author)
                  .put(67, 8, addon.date)
                  .put(76, 46, addon.command)
                  .put(123, 132, path)
                  .put(255, 2, addon.delay)
                  .text();
    }
    return text;
  }

  static std::string patchList(const std::vector<demo::Patch>& patches, bool levels) {
    std::string text;
    for (const demo::Patch& patch : patches) {
      FixedLine line;
      line.put(1, 3, patch.id).put(5, 74, patch.title);
      // The extension takes columns 80-111, starting where the main menu has its command. Text
      // past 32 characters is dropped without a failure, unlike an overlong path.
      if (levels) line.put(80, 32, patch.extension);
      text += line.text();
    }
    return text;
  }

  void writeGameFolder(const demo::Game& game) {
    const std::string folder = root_ + "/GAMES/" + game.folder;
    const std::string data = Lower(game.dataId);
    for (const std::string& name : demo::DataFiles())
      file(folder + "/" + name + "." + data, game.name + " original " + Upper(name) + "\n");
    writePatches(game, game.graphics, false, folder);
    writePatches(game, game.levels, true, folder);
    // The game menu reads and writes its active patches in the game's folder.
    file(folder + "/ACTIVE." + game.id, "\"" + game.activeGraphics + "\",\"" + game.activeLevels + "\"\r\n");
    file(folder + "/" + Lower(game.command), demo::StandInScript(Lower(game.command), game.title, data),
         true);
  }

  void writePatches(const demo::Game& game, const std::vector<demo::Patch>& patches, bool levels,
                    const std::string& folder) {
    for (const demo::Patch& patch : patches) {
      // File names take the id in lower case while the text inside keeps it as given: id "ABC"
      // with part "vswap" gives vswap.abc, whose line names patch ABC.
      const std::string extension = Lower(patch.id);
      const std::string kind = levels ? "Levels" : "Graphics";
      for (const std::string& name : patch.files)
        file(folder + "/" + name + "." + extension,
             kind + " patch " + patch.id + " (" + patch.title + ") " + Upper(name) + "\n");
      file(folder + "/readme." + extension, WithCrLf(demo::PatchReadme(game, patch, levels)));
    }
  }

  void writeAddonFolder(const demo::Addon& addon) {
    const std::string folder = root_ + "/ADDONS/" + addon.folder;
    // Fixed names do not clash as long as each add-on has a folder of its own. The extension must
    // match the "wl6" handed to the script below.
    for (const char* name : {"vswap", "maphead", "gamemaps"})
      file(folder + "/" + std::string(name) + ".wl6", addon.title + " " + Upper(name) + "\n");
    file(folder + "/README.TXT", WithCrLf(demo::AddonReadme(addon)));
    file(folder + "/" + Lower(addon.command), demo::StandInScript(Lower(addon.command), addon.title, "wl6"),
         true);
  }

  // Members are initialised in this order, and program_ is built from root_, so root_ has to stay
  // declared before it.
  std::string root_;
  DosDisk disk_;
  std::string program_;
  std::string failure_;
};

}  // namespace

bool WriteDemoInstallation(const std::string& hostFolder, const std::map<char, std::string>& drives,
                           std::string& failure) {
  DemoWriter writer(hostFolder, drives);
  return writer.write(failure);
}

bool WriteDemoInstallation(const std::string& hostFolder, std::string& failure) {
  return WriteDemoInstallation(hostFolder, DosDisk::DrivesFromSetting(std::getenv("TARNDECK_DRIVES")), failure);
}

}  // namespace td
