/*
 * Runs DosDisk, which puts DOS drives and paths over host folders, on small trees in temporary
 * folders, then compares the DOS error number it returns and what is left on the host. Populate
 * builds a tree and Listing reads it back in the same notation, so the tables can state before and
 * after alike. Files hold their own path as text, which lets Contents tell one file from another
 * after a move. Tests that rely on refused access first ask PermissionsIgnored and skip if it says
 * so. Most tables use a fresh folder per row, but the directory steps build on one another.
 */
#include "platform/dos/dos_disk.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"

#include "platform/dos/dos_errors.h"

namespace td {
namespace {

namespace fs = std::filesystem;

using td::test::TempFolder;

// Entries named with a trailing "/" are folders; others are files holding
// their own name.
void Populate(const TempFolder& root, const std::vector<std::string>& entries) {
  // Entries must not be empty, since back() of an empty string is undefined.
  for (const std::string& entry : entries) {
    if (entry.back() == '/') {
      fs::create_directories(root / entry);
    } else {
      // Opening an ofstream doesn't create folders, so the parents come first. "GAMES/menu.dat"
      // needs no separate "GAMES/" entry.
      fs::create_directories(fs::path(root / entry).parent_path());
      std::ofstream(root / entry, std::ios::binary) << entry;
    }
  }
}

// Every entry below the root, in the notation of Populate.
std::set<std::string> Listing(const TempFolder& root) {
  // A set, because the order in which a folder is walked is unspecified. Parent folders are listed
  // too: after Populate with "SUB/A.TMP" the result is "SUB/" and "SUB/A.TMP".
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(root.path())) {
    std::string name = fs::relative(entry.path(), root.path()).string();
    names.insert(entry.is_directory() ? name + "/" : name);
  }
  return names;
}

// Reads in binary so that CR LF and zero bytes come through unchanged. A file that can't be opened
// gives an empty string, the same as an empty file.
std::string Contents(const std::string& hostPath) {
  std::ifstream in(hostPath, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// True when file permissions are not enforced for this process (root).
bool PermissionsIgnored(const TempFolder& root) {
  // Tries the real thing instead of asking for the user id: in a folder without write permission,
  // creating a file succeeds only if permissions don't bind this process. The folder gets its
  // write permission back before it is removed, and is gone before the caller lists the tree.
  fs::create_directories(root / "probe");
  chmod((root / "probe").c_str(), 0555);
  int fd = open((root / "probe/x").c_str(), O_WRONLY | O_CREAT, 0644);
  chmod((root / "probe").c_str(), 0755);
  if (fd >= 0) close(fd);
  fs::remove_all(root / "probe");
  return fd >= 0;
}

TEST(DrivesFromSettingTest, AddsAndOverridesDrives) {
  using Drives = std::map<char, std::string>;
  struct Case {
    const char* setting;
    Drives drives;
  };
  // Drive C at "/" is there unless the setting replaces it. Letters are taken in either case,
  // blanks around an entry and trailing slashes are dropped ("F=///" is still "/"), and a later
  // entry for the same letter wins. An entry that is malformed or whose folder is relative is
  // passed over without spoiling the others.
  const Case cases[] = {
      {nullptr, {{'C', "/"}}},
      {"", {{'C', "/"}}},
      {"D=/media/cdrom;E=/srv/games", {{'C', "/"}, {'D', "/media/cdrom"}, {'E', "/srv/games"}}},
      {"d=/media/cdrom/", {{'C', "/"}, {'D', "/media/cdrom"}}},
      {"C=/home/ann", {{'C', "/home/ann"}}},
      {" E=/srv ;;F=///", {{'C', "/"}, {'E', "/srv"}, {'F', "/"}}},
      {"=/x;DD=/x;1=/x;D:/x;G=;H=relative;I", {{'C', "/"}}},
      {"D=/a;D=/b", {{'C', "/"}, {'D', "/b"}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DosDisk::DrivesFromSetting(c.setting), c.drives) << (c.setting ? c.setting : "(none)");
  }
}

TEST(DosDiskTest, CurrentDriveAndDirectoryComeFromHostDirectory) {
  struct Case {
    std::map<char, std::string> drives;
    const char* cwd;
    char drive;
    const char* directory;
  };
  // The drive with the longest folder containing the host directory wins: "/srv/games/x" lies
  // under C, D and E, and E gives "\x". Folders match by whole components, so "/srv/gamesx" is not
  // on the drive at "/srv/games" and falls to C.
  const Case cases[] = {
      {{{'C', "/"}}, "/", 'C', "\\"},
      {{{'C', "/"}}, "/home/ann/td", 'C', "\\home\\ann\\td"},
      {{{'C', "/"}}, "/home/ann/td/", 'C', "\\home\\ann\\td"},
      {{{'C', "/"}, {'D', "/srv/games"}}, "/srv/games", 'D', "\\"},
      {{{'C', "/"}, {'D', "/srv/games"}}, "/srv/games/Wolf 3D", 'D', "\\Wolf 3D"},
      {{{'C', "/"}, {'D', "/srv/games"}}, "/srv/gamesx", 'C', "\\srv\\gamesx"},
      {{{'C', "/"}, {'D', "/srv"}, {'E', "/srv/games"}}, "/srv/games/x", 'E', "\\x"},
      {{{'C', "/home"}, {'D', "/srv"}}, "/etc", 'C', "\\"},  // under no drive: C at its root
  };
  for (const Case& c : cases) {
    DosDisk disk(c.drives, c.cwd);
    EXPECT_EQ(disk.currentDrive(), c.drive) << c.cwd;
    // Drive 0 stands for the current drive.
    EXPECT_EQ(disk.currentDirectoryOf(0), c.directory) << c.cwd;
    for (const auto& drive : c.drives) {
      if (drive.first != c.drive) {
        // Drives other than the current one start at their root, even if their folder also
        // contains the host directory.
        EXPECT_EQ(disk.currentDirectoryOf(drive.first), "\\") << c.cwd;
      }
    }
  }
}

TEST(DosDiskTest, CurrentDirectoryOfAcceptsAnyCaseAndRefusesMissingDrives) {
  DosDisk disk({{'C', "/"}, {'D', "/srv"}}, "/home/ann");
  EXPECT_EQ(disk.currentDirectoryOf('c'), "\\home\\ann");
  EXPECT_EQ(disk.currentDirectoryOf('C'), "\\home\\ann");
  EXPECT_EQ(disk.currentDirectoryOf(0), "\\home\\ann");
  EXPECT_EQ(disk.currentDirectoryOf('d'), "\\");
  // A missing drive gives no value at all, which keeps it apart from a drive standing at its root,
  // "\".
  EXPECT_EQ(disk.currentDirectoryOf('Q'), std::nullopt);
}

TEST(DosDiskTest, ChangeDriveKeepsEachDrivesDirectory) {
  DosDisk disk({{'C', "/"}, {'D', "/srv"}}, "/home/ann");
  // Error 15 leaves the current drive as it was, which the next line checks.
  EXPECT_EQ(disk.changeDrive('Q'), 15);
  EXPECT_EQ(disk.currentDrive(), 'C');
  EXPECT_EQ(disk.changeDrive('d'), 0);
  EXPECT_EQ(disk.currentDrive(), 'D');
  EXPECT_EQ(disk.currentDirectoryOf(0), "\\");
  EXPECT_EQ(disk.changeDrive('C'), 0);
  // C comes back to the directory it had before the change to D, because the directory is kept per
  // drive and not once for the disk.
  EXPECT_EQ(disk.currentDirectoryOf(0), "\\home\\ann");
  EXPECT_TRUE(disk.hasDrive('d'));
  EXPECT_FALSE(disk.hasDrive('q'));
}

TEST(DosDiskTest, ChangeDirectoryStepByStep) {
  TempFolder c, d;
  Populate(c, {"GAMES/Wolf 3D/Sod/", "FILE.TXT"});
  Populate(d, {"X/"});
  DosDisk disk({{'C', c.path()}, {'D', d.path()}}, c.path());
  struct Step {
    const char* argument;
    int rc;
    std::string onC;
    std::string onD;
  };
  // The steps run in order on one disk, each from where the one before left off, so moving or
  // removing a row changes what later rows mean. For example "..\SOD" works only because the row
  // before it ends in "\GAMES\Wolf 3D\Sod". A step that gives 76 must leave both drives where they
  // were.
  const Step steps[] = {
      {"\\GAMES", 0, "\\GAMES", "\\"},
      {"wolf 3d", 0, "\\GAMES\\Wolf 3D", "\\"},  // real case stored, blank inside
      {"..", 0, "\\GAMES", "\\"},
      {"WOLF 3D\\SOD", 0, "\\GAMES\\Wolf 3D\\Sod", "\\"},
      {"..\\", 0, "\\GAMES\\Wolf 3D", "\\"},
      {"..\\..\\GAMES\\Wolf 3D\\SOD", 0, "\\GAMES\\Wolf 3D\\Sod", "\\"},
      {"..\\SOD", 0, "\\GAMES\\Wolf 3D\\Sod", "\\"},
      {"..\\..\\SOD", 76, "\\GAMES\\Wolf 3D\\Sod", "\\"},  // no \GAMES\SOD
      {".", 0, "\\GAMES\\Wolf 3D\\Sod", "\\"},
      {"..\\..\\..\\..\\..", 0, "\\", "\\"},  // never above the drive's folder
      {"/games/WOLF 3D/./sod/", 0, "\\GAMES\\Wolf 3D\\Sod", "\\"},
      {"\\MISSING", 76, "\\GAMES\\Wolf 3D\\Sod", "\\"},
      {"\\FILE.TXT", 76, "\\GAMES\\Wolf 3D\\Sod", "\\"},
      {"d:\\x", 0, "\\GAMES\\Wolf 3D\\Sod", "\\X"},
      {"D:..", 0, "\\GAMES\\Wolf 3D\\Sod", "\\"},
      {"Q:\\", 76, "\\GAMES\\Wolf 3D\\Sod", "\\"},
      {"\\", 0, "\\", "\\"},
  };
  for (const Step& step : steps) {
    EXPECT_EQ(disk.changeDirectory(step.argument), step.rc) << step.argument;
    EXPECT_EQ(disk.currentDirectoryOf('C'), step.onC) << step.argument;
    EXPECT_EQ(disk.currentDirectoryOf('D'), step.onD) << step.argument;
    // Naming another drive, as "d:\x" does, changes that drive's directory but doesn't switch to
    // it.
    EXPECT_EQ(disk.currentDrive(), 'C') << step.argument;
  }
  ASSERT_EQ(disk.changeDirectory("games\\wolf 3d"), 0);
  // The host path carries the spelling on the host, not the lower case the directory was asked for
  // in.
  EXPECT_EQ(disk.hostCurrentDirectory(), c / "GAMES/Wolf 3D");
}

TEST(DosDiskTest, ToHostPathResolvesEachComponent) {
  TempFolder c, d;
  Populate(c, {"GAMES/maphead.wl6", "README", "Readme", "docs/", "DOCS/a.txt", "Sub/"});
  Populate(d, {"DATA/"});
  // C starts in GAMES and the next line puts D in DATA, so that "MAPHEAD.WL6" and "D:FILE", which
  // have no leading backslash, show that each drive resolves against its own directory.
  DosDisk disk({{'C', c.path()}, {'D', d.path()}}, c / "GAMES");
  ASSERT_EQ(disk.changeDirectory("D:\\DATA"), 0);
  struct Case {
    const char* dos;
    std::string host;
  };
  // Each component is looked up by exact name, then in any case. Upper case sorts before lower
  // case in byte order, so "\readme" finds README and not Readme. A component that isn't found
  // keeps its given spelling, which lets a new file be named: "\SUB\NEW.TXT" becomes Sub/NEW.TXT.
  // An unknown drive gives an empty path.
  const Case cases[] = {
      {"\\GAMES\\MAPHEAD.WL6", c / "GAMES/maphead.wl6"},
      {"MAPHEAD.WL6", c / "GAMES/maphead.wl6"},
      {"c:maphead.WL6", c / "GAMES/maphead.wl6"},
      {"..\\README", c / "README"},  // exact name first
      {"\\Readme", c / "Readme"},
      {"\\readme", c / "README"},   // else the first in byte order
      {"\\README.", c / "README"},  // a trailing dot names the file without extension
      {"\\GAMES\\NEW.", c / "GAMES/NEW."},
      {"\\ReadMe", c / "README"},
      {"\\docs\\A.TXT", c / "docs/A.TXT"},  // exact folder wins, even if empty
      {"\\SUB\\NEW.TXT", c / "Sub/NEW.TXT"},
      {"\\NOPE\\Deeper\\X", c / "NOPE/Deeper/X"},
      {"\\..\\..\\README", c / "README"},
      {"C:/games/Maphead.wl6", c / "GAMES/maphead.wl6"},
      {"\\", c.path()},
      {"", c / "GAMES"},
      {"D:FILE", d / "DATA/FILE"},
      {"d:\\", d.path()},
      {"Q:\\X", ""},
  };
  for (const Case& cs : cases) {
    EXPECT_EQ(disk.toHostPath(cs.dos), cs.host) << cs.dos;
  }
}

TEST(DosDiskTest, ToDosPathUsesTheLongestDrive) {
  DosDisk disk({{'C', "/"}, {'D', "/srv/games"}}, "/");
  struct Case {
    const char* host;
    std::optional<std::string> dos;
  };
  // As with the current directory, the longest drive folder wins and only whole components count.
  // Doubled and trailing slashes disappear, and a relative host path has no DOS path.
  const Case cases[] = {
      {"/home/ann", "C:\\home\\ann"},  {"/home//ann/", "C:\\home\\ann"},           {"/", "C:\\"},
      {"/srv/games", "D:\\"},          {"/srv/games/Wolf 3D/x", "D:\\Wolf 3D\\x"}, {"/srv/gamesx", "C:\\srv\\gamesx"},
      {"relative/path", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(disk.toDosPath(c.host), c.dos) << c.host;
  DosDisk narrow({{'C', "/home"}}, "/home");
  // With no drive at "/", a host path can lie outside all the drives and then has no DOS name.
  EXPECT_EQ(narrow.toDosPath("/etc"), std::nullopt);
  EXPECT_EQ(narrow.toDosPath("/home/ann"), "C:\\ann");
}

TEST(DosDiskTest, FindFirstSeesOrdinaryFilesAndFoldersThroughNul) {
  TempFolder c;
  // 60 and 61 letters plus ".TXT" make names of 64 and 65 characters, one on each side of the
  // longest name that is found.
  std::string name64 = std::string(60, 'N') + ".TXT";
  std::string name65 = std::string(61, 'N') + ".TXT";
  Populate(c, {"MAPHEAD.WL6", "gamemaps.wl6", "GAMES/", "GAMES/Sub/", "EMPTY/sub/", name64, name65, ".hidden"});
  ASSERT_EQ(symlink((c / "MAPHEAD.WL6").c_str(), (c / "LINK.WL6").c_str()), 0);
  ASSERT_EQ(symlink((c / "GAMES").c_str(), (c / "LINKDIR").c_str()), 0);
  // The link's target is never created, so the name is in the folder but no file stands behind it.
  ASSERT_EQ(symlink((c / "gone").c_str(), (c / "DANGLING.TXT").c_str()), 0);
  DosDisk disk({{'C', c.path()}}, c.path());
  struct Case {
    std::string name;
    bool found;
  };
  // A plain name or pattern finds files, and links that lead to files, but not folders. A folder
  // is tested through the NUL device, which DOS shows in every existing directory: "GAMES\NUL" is
  // found, while "MISSING\NUL" and "MAPHEAD.WL6\NUL" are not. "EMPTY\*.*" finds nothing because
  // that folder holds just another folder.
  const Case cases[] = {
      {"MAPHEAD.WL6", true},
      {"maphead.wl6", true},
      {"GAMEMAPS.WL6", true},
      {"*.WL6", true},
      {"?A???A*.WL6", true},
      {"*.SOD", false},
      {"LINK.WL6", true},
      {"GAMES", false},  // a folder without NUL
      {"LINKDIR", false},
      {"DANGLING.TXT", false},
      {"EMPTY\\*.*", false},
      {".HIDDEN", true},
      {"GAMES\\NUL", true},
      {"games\\nul", true},
      {"GAMES\\SUB\\NUL", true},
      {"\\NUL", true},
      {"C:\\NUL", true},
      {"NUL", true},
      {"MISSING\\NUL", false},
      {"MAPHEAD.WL6\\NUL", false},
      {"MISSING\\*.*", false},
      {"Q:\\*.*", false},
      {"Q:\\NUL", false},
      {"GAMES\\", false},
      {"", false},
      {name64, true},
      {name65, false},
  };
  for (const Case& cs : cases) EXPECT_EQ(disk.findFirst(cs.name), cs.found) << cs.name;
}

TEST(DosDiskTest, MatchFilesListsHostPathsInOrder) {
  TempFolder c;
  Populate(c, {"GAMES/VSWAP.WL6", "GAMES/AUDIOT.WL6", "GAMES/b.wl6", "GAMES/DIR.WL6/", "GAMES/X.SOD"});
  DosDisk disk({{'C', c.path()}}, c.path());
  // Byte order puts b.wl6 after the upper-case names. DIR.WL6 fits the pattern but is a folder, so
  // it is left out.
  std::vector<std::string> expected{c / "GAMES/AUDIOT.WL6", c / "GAMES/VSWAP.WL6", c / "GAMES/b.wl6"};
  EXPECT_EQ(disk.matchFiles("games\\*.wl6"), expected);
  EXPECT_EQ(disk.matchFiles("GAMES\\vswap.wl6"), std::vector<std::string>{c / "GAMES/VSWAP.WL6"});
  EXPECT_TRUE(disk.matchFiles("GAMES\\*.TXT").empty());
  EXPECT_TRUE(disk.matchFiles("NOPE\\*.*").empty());
  EXPECT_TRUE(disk.isDirectory("games\\dir.wl6"));
  EXPECT_FALSE(disk.isDirectory("GAMES\\X.SOD"));
  EXPECT_FALSE(disk.isDirectory("Q:\\"));
}

// One ren command: the tree before it, its two arguments, the DOS error expected and the whole
// tree after it. A partly done rename therefore shows in the listing as well as in the number.
struct RenameCase {
  std::vector<std::string> before;
  const char* from;
  const char* to;
  int rc;
  std::set<std::string> after;
};

TEST(DosDiskTest, RenameByPatternNeverOverwrites) {
  // A name already taken in any case gives 58, but the other files still move: with b.org present,
  // A.WL6 becomes A.ORG and B.WL6 stays. When two files map to X.ORG, the first gets it. No
  // matching file gives 53, a missing folder or drive 76. The folder in the new name is ignored,
  // so files stay where they are. Changed letters follow the case of the old ones: vswap.wl6
  // becomes vswap.org.
  const RenameCase cases[] = {
      {{"MAPHEAD.WL6", "GAMEMAPS.WL6", "AUDIOT.WL6", "VSWAP.WL6"},
       "?A???A*.WL6",
       "?A???A*.ORG",
       0,
       {"AUDIOT.WL6", "GAMEMAPS.ORG", "MAPHEAD.ORG", "VSWAP.WL6"}},
      {{"AUDIOHED.WL6", "AUDIOT.WL6"}, "AUD*.WL6", "AUD*.ORG", 0, {"AUDIOHED.ORG", "AUDIOT.ORG"}},
      {{"VGAGRAPH.A01"}, "VGA*.A01", "VGA*.WL6", 0, {"VGAGRAPH.WL6"}},
      {{"MENUFLAG.TRN"}, "MENUFLAG.TRN", "MENUFLAG.END", 0, {"MENUFLAG.END"}},
      {{"MENUFLAG.TRN"}, "menuflag.trn", "C:\\ELSEWHERE\\MENUFLAG.END", 0, {"MENUFLAG.END"}},
      {{"vswap.wl6"}, "VSWAP.WL6", "VSWAP.ORG", 0, {"vswap.org"}},
      {{"maphead.wl6", "AUDIOT.WL6"}, "*.WL6", "*.ORG", 0, {"maphead.org", "AUDIOT.ORG"}},
      {{"maphead.wl6", "GAMEMAPS.WL6"}, "?A???A*.WL6", "?A???A*.ORG", 0, {"maphead.org", "GAMEMAPS.ORG"}},
      {{"Vswap.wl6"}, "VSWAP.WL6", "VSWAP.ORG", 0, {"Vswap.org"}},
      {{"Vswap.wl6"}, "VSWAP.WL6", "*.ORG", 0, {"Vswap.org"}},
      {{"Readme.txt"}, "README.TXT", "README.TXT", 58, {"Readme.txt"}},  // case alone changes nothing
      {{"readme.txt"}, "README.TXT", "README.TXT", 58, {"readme.txt"}},
      {{"MAPHEAD.WL6", "maphead.org"}, "MAPHEAD.WL6", "MAPHEAD.ORG", 58, {"MAPHEAD.WL6", "maphead.org"}},
      {{"MAPHEAD.WL6", "Maphead.Org"}, "MAPHEAD.WL6", "MAPHEAD.ORG", 58, {"MAPHEAD.WL6", "Maphead.Org"}},
      {{"vswap.wl6", "VSWAP.ORG"}, "VSWAP.WL6", "VSWAP.ORG", 58, {"vswap.wl6", "VSWAP.ORG"}},
      {{"A.WL6", "B.WL6", "b.org"}, "*.WL6", "*.ORG", 58, {"A.ORG", "B.WL6", "b.org"}},
      {{"A.WL6", "B.WL6"}, "*.WL6", "X.ORG", 58, {"B.WL6", "X.ORG"}},
      {{"A.WL6", "A.ORG/"}, "A.WL6", "A.ORG", 58, {"A.WL6", "A.ORG/"}},
      {{"A.TXT"}, "*.WL6", "*.ORG", 53, {"A.TXT"}},
      {{"DIR/"}, "DIR", "DIR2", 53, {"DIR/"}},
      {{"A.TXT"}, "NOPE\\*.TXT", "*.BAK", 76, {"A.TXT"}},
      {{"A.TXT"}, "Q:\\A.TXT", "B.TXT", 76, {"A.TXT"}},
      {{"GAMES/VSWAP.WL6", "GAMES/AUDIOT.WL6", "OTHER.WL6"},
       "\\games\\*.wl6",
       "*.ORG",
       0,
       {"GAMES/", "GAMES/VSWAP.ORG", "GAMES/AUDIOT.ORG", "OTHER.WL6"}},
      {{"README.TXT"}, "README.TXT", "*.", 0, {"README"}},
  };
  for (const RenameCase& c : cases) {
    TempFolder root;
    Populate(root, c.before);
    DosDisk disk({{'C', root.path()}}, root.path());
    EXPECT_EQ(disk.rename(c.from, c.to), c.rc) << c.from << " -> " << c.to;
    EXPECT_EQ(Listing(root), c.after) << c.from << " -> " << c.to;
  }
}

// Sees the plan of every ren before its first file moves, then each move.
class RecordingObserver : public RenameObserver {
 public:
  // A refusal other than 0 is what beforeRenames answers, and it stops the whole command. The
  // folder is held by reference and must outlive the observer.
  explicit RecordingObserver(const TempFolder& root, int refusal = 0) : root_(root), refusal_(refusal) {}
  int beforeRenames(const std::vector<RenameStep>& steps) override {
    for (const RenameStep& step : steps) planned.push_back(step.from + ">" + step.to);
    // Listed during the call, so the test can prove that no file had moved yet when the plan was
    // shown.
    listingAtPlan = Listing(root_);
    return refusal_;
  }
  void renamed(const RenameStep& step) override { done.push_back(step.from + ">" + step.to); }
  std::vector<std::string> planned, done;
  std::set<std::string> listingAtPlan;

 private:
  const TempFolder& root_;
  int refusal_;
};

TEST(DosDiskTest, AnObserverSeesTheWholePlanBeforeTheFirstRename) {
  TempFolder root;
  Populate(root, {"A.WL6", "B.WL6", "b.org", "C.WL6"});
  DosDisk disk({{'C', root.path()}}, root.path());
  RecordingObserver observer(root);
  disk.setRenameObserver(&observer);

  EXPECT_EQ(disk.rename("*.WL6", "*.ORG"), 58);  // B.ORG is taken by b.org

  // B.WL6 is missing from the plan because its new name is taken. The clash is found beforehand
  // and doesn't keep C.WL6 from moving, though the command as a whole still returns 58.
  EXPECT_EQ(observer.planned, (std::vector<std::string>{"A.WL6>A.ORG", "C.WL6>C.ORG"}));
  EXPECT_EQ(observer.listingAtPlan, (std::set<std::string>{"A.WL6", "B.WL6", "b.org", "C.WL6"}));
  EXPECT_EQ(observer.done, observer.planned);
  EXPECT_EQ(Listing(root), (std::set<std::string>{"A.ORG", "B.WL6", "b.org", "C.ORG"}));
}

TEST(DosDiskTest, AnObserverThatRefusesStopsEveryRename) {
  TempFolder root;
  Populate(root, {"A.WL6", "B.WL6"});
  DosDisk disk({{'C', root.path()}}, root.path());
  RecordingObserver observer(root, 61);
  disk.setRenameObserver(&observer);

  // The observer's own number comes back as the result of the rename.
  EXPECT_EQ(disk.rename("*.WL6", "*.ORG"), 61);

  EXPECT_TRUE(observer.done.empty());
  EXPECT_EQ(Listing(root), (std::set<std::string>{"A.WL6", "B.WL6"}));
}

// An observer that knows the name a file had gives it that spelling back;
// an answer that is another name is not taken.
TEST(DosDiskTest, AnObserverMaySpellTheNewNames) {
  class Speller : public RecordingObserver {
   public:
    using RecordingObserver::RecordingObserver;
    std::string spellingOf(const RenameStep& step) override {
      // For Maphead.ORG the answer differs from Maphead.WL6 in case alone and is used. For
      // Vswap.ORG it is a different name, so Vswap.WL6 stands. Any other file would keep the name
      // it was offered.
      return step.from == "Maphead.ORG" ? "Maphead.Wl6" : step.from == "Vswap.ORG" ? "Other.Wl6" : step.to;
    }
  };
  TempFolder root;
  Populate(root, {"Maphead.ORG", "Vswap.ORG"});
  DosDisk disk({{'C', root.path()}}, root.path());
  Speller observer(root);
  disk.setRenameObserver(&observer);

  EXPECT_EQ(disk.rename("*.ORG", "*.WL6"), 0);

  // The plan already holds the chosen spelling, so spellings are asked for before beforeRenames is
  // called.
  EXPECT_EQ(observer.planned, (std::vector<std::string>{"Maphead.ORG>Maphead.Wl6", "Vswap.ORG>Vswap.WL6"}));
  EXPECT_EQ(Listing(root), (std::set<std::string>{"Maphead.Wl6", "Vswap.WL6"}));
}

TEST(DosDiskTest, LowerCaseNamesSurviveARoundTrip) {
  TempFolder root;
  Populate(root, {"vswap.wl6"});
  DosDisk disk({{'C', root.path()}}, root.path());
  ASSERT_EQ(disk.rename("VSWAP.WL6", "VSWAP.ORG"), 0);
  EXPECT_EQ(Listing(root), std::set<std::string>{"vswap.org"});
  ASSERT_EQ(disk.rename("VSWAP.ORG", "VSWAP.WL6"), 0);
  EXPECT_EQ(Listing(root), std::set<std::string>{"vswap.wl6"});
  // The text is the name the file was created with, which shows that the same file came back.
  EXPECT_EQ(Contents(root / "vswap.wl6"), "vswap.wl6");
}

// One del command with the tree before and after it, in the notation of Populate.
struct RemoveCase {
  std::vector<std::string> before;
  const char* pattern;
  int rc;
  std::set<std::string> after;
};

TEST(DosDiskTest, RemoveDeletesMatchingFilesOnly) {
  // A pattern removes its matches in any case and leaves folders alone. A name without wildcards
  // removes one file, the exact name if there is one. Otherwise the first in byte order goes:
  // "x.Txt" fits both X.TXT and x.txt, and X.TXT is removed.
  const RemoveCase cases[] = {
      {{"A.TMP", "b.tmp", "C.TXT", "D.TMP/"}, "*.TMP", 0, {"C.TXT", "D.TMP/"}},
      {{"A.TMP", "C.TXT"}, "c.txt", 0, {"A.TMP"}},
      {{"X.TXT", "x.txt"}, "X.TXT", 0, {"x.txt"}},  // a plain name is one file
      {{"X.TXT", "x.txt"}, "x.Txt", 0, {"x.txt"}},
      {{"A.TMP"}, "*.XYZ", 53, {"A.TMP"}},
      {{"D.TMP/"}, "D.TMP", 53, {"D.TMP/"}},
      {{"A.TMP"}, "NOPE\\*.*", 76, {"A.TMP"}},
      {{"SUB/A.TMP", "A.TMP"}, "sub\\*.*", 0, {"SUB/", "A.TMP"}},
  };
  for (const RemoveCase& c : cases) {
    TempFolder root;
    Populate(root, c.before);
    DosDisk disk({{'C', root.path()}}, root.path());
    EXPECT_EQ(disk.remove(c.pattern), c.rc) << c.pattern;
    EXPECT_EQ(Listing(root), c.after) << c.pattern;
  }
}

TEST(DosDiskTest, ReadFileGivesBytesOrTheDosError) {
  TempFolder root;
  Populate(root, {"GAMES/menu.dat", "FOLDER/"});
  // The length is given because the text has a zero byte inside, where a plain C string would end
  // after 8 bytes. The 16 takes in the literal's closing zero as well. Byte 0x1A is the old DOS
  // end-of-file mark and must not cut the reading short.
  const std::string bytes("line 1\r\n\0\x1a\xff end", 16);
  std::ofstream(root / "DATA.BIN", std::ios::binary) << bytes;
  DosDisk disk({{'C', root.path()}}, root.path());
  struct Case {
    const char* name;
    int rc;
    std::string contents;
  };
  // 53 means that the folder exists but the file doesn't. 76 means that the way there fails, also
  // when it leads through a file, as in "DATA.BIN\X". An empty name or a wildcard is a bad name,
  // 64, and NUL reads as an empty file.
  const Case cases[] = {
      {"DATA.BIN", 0, bytes},
      {"data.bin", 0, bytes},
      {"\\GAMES\\MENU.DAT", 0, "GAMES/menu.dat"},
      {"MISSING.TXT", 53, ""},
      {"NOPE\\MENU.DAT", 76, ""},
      {"DATA.BIN\\X", 76, ""},
      {"Q:\\DATA.BIN", 76, ""},
      {"FOLDER", 70, ""},
      {"*.BIN", 64, ""},
      {"", 64, ""},
      {"NUL", 0, ""},
  };
  for (const Case& c : cases) {
    // Starts with old text to show that a failed read empties the string and doesn't leave the
    // previous contents in it.
    std::string contents = "stale";
    EXPECT_EQ(disk.readFile(c.name, contents), c.rc) << c.name;
    EXPECT_EQ(contents, c.contents) << c.name;
  }
}

TEST(DosDiskTest, ReadFileRefusesAnUnreadableFile) {
  TempFolder root;
  if (PermissionsIgnored(root)) GTEST_SKIP() << "permissions are not enforced for this user";
  Populate(root, {"SECRET.TXT"});
  // Without read permission the host's refusal becomes 70, not the 53 of a missing file.
  chmod((root / "SECRET.TXT").c_str(), 0);
  DosDisk disk({{'C', root.path()}}, root.path());
  std::string contents;
  EXPECT_EQ(disk.readFile("SECRET.TXT", contents), 70);
}

TEST(DosDiskTest, WritingCreatesTheNameAsSpeltOrReusesAnyCase) {
  TempFolder root;
  Populate(root, {"tarndeck.cfg", "SUB/"});
  DosDisk disk({{'C', root.path()}}, root.path());
  {
    DosFileWriter writer;
    // The existing tarndeck.cfg is opened and emptied under its own spelling; no second file in
    // upper case appears beside it.
    ASSERT_EQ(disk.openForWriting("TARNDECK.CFG", writer), 0);
    EXPECT_EQ(writer.write("new\r\n"), 0);
    EXPECT_EQ(writer.close(), 0);
    EXPECT_FALSE(writer.isOpen());
    // Closing twice is harmless, but writing after the close gives 52 and adds nothing to the
    // file.
    EXPECT_EQ(writer.close(), 0);
    EXPECT_EQ(writer.write("late"), 52);
  }
  {
    DosFileWriter writer;
    // LOG.TXT doesn't exist yet and is created as spelt here, inside the folder found as SUB. The
    // second opening finds it in another case and adds to it, giving "onetwo".
    ASSERT_EQ(disk.openForAppending("sub\\LOG.TXT", writer), 0);
    EXPECT_EQ(writer.write("one"), 0);
    ASSERT_EQ(disk.openForAppending("SUB\\log.txt", writer), 0);  // reopening closes the first
    EXPECT_EQ(writer.write("two"), 0);
  }  // closed by the destructor
  {
    DosFileWriter writer;
    ASSERT_EQ(disk.openForWriting("NUL", writer), 0);
    EXPECT_EQ(writer.write("discarded"), 0);
  }
  // NUL took the text without leaving a file of that name in the folder.
  EXPECT_EQ(Listing(root), (std::set<std::string>{"tarndeck.cfg", "SUB/", "SUB/LOG.TXT"}));
  EXPECT_EQ(Contents(root / "tarndeck.cfg"), "new\r\n");
  EXPECT_EQ(Contents(root / "SUB/LOG.TXT"), "onetwo");
}

TEST(DosDiskTest, OpeningForWritingReportsDosErrors) {
  TempFolder root;
  Populate(root, {"FOLDER/"});
  DosDisk disk({{'C', root.path()}}, root.path());
  struct Case {
    const char* name;
    int rc;
  };
  // "FOLDER" names something that exists but is no file, so it gives 70, while "FOLDER\" has no
  // file name at all and gives 64.
  const Case cases[] = {
      {"NOPE\\X.TXT", 76}, {"Q:\\X.TXT", 76}, {"FOLDER", 70}, {"*.TXT", 64}, {"FOLDER\\", 64},
  };
  for (const Case& c : cases) {
    DosFileWriter writer;
    EXPECT_EQ(disk.openForWriting(c.name, writer), c.rc) << c.name;
    EXPECT_EQ(disk.openForAppending(c.name, writer), c.rc) << c.name;
    EXPECT_EQ(disk.openReplacement(c.name, writer), c.rc) << c.name;
    // After a failed opening the writer stays closed, whichever of the three ways was tried.
    EXPECT_FALSE(writer.isOpen()) << c.name;
  }
}

TEST(DosDiskTest, WritingToAFullDiskGives61) {
  // On Linux each write to this device fails as if the disk were full, so the error can be tested
  // without filling one.
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  DosDisk disk({{'C', "/"}, {'D', "/dev"}}, "/");
  DosFileWriter writer;
  ASSERT_EQ(disk.openForWriting("D:\\FULL", writer), 0);  // found in any case
  // The error comes from the write itself, so a caller doesn't have to wait for the close to learn
  // of it.
  EXPECT_EQ(writer.write("x"), 61);
}

TEST(DosDiskTest, ReadOnlyFolderOrFileGives70) {
  TempFolder root;
  if (PermissionsIgnored(root)) GTEST_SKIP() << "permissions are not enforced for this user";
  Populate(root, {"LOCKED/", "RO.TXT", "LOCKED/OLD.TXT"});
  chmod((root / "RO.TXT").c_str(), 0444);
  // Locked last, because Populate had to create OLD.TXT in it first.
  chmod((root / "LOCKED").c_str(), 0555);
  DosDisk disk({{'C', root.path()}}, root.path());
  DosFileWriter writer;
  EXPECT_EQ(disk.openForWriting("LOCKED\\NEW.TXT", writer), 70);
  EXPECT_EQ(disk.openForWriting("RO.TXT", writer), 70);
  EXPECT_EQ(disk.openForAppending("RO.TXT", writer), 70);
  // A replacement needs the folder: a writable file in a read-only one is refused too.
  EXPECT_EQ(disk.openReplacement("RO.TXT", writer), 70);
  EXPECT_EQ(disk.openReplacement("LOCKED\\OLD.TXT", writer), 70);
  // The refused replacement must leave the old file with its text.
  EXPECT_EQ(Contents(root / "LOCKED/OLD.TXT"), "LOCKED/OLD.TXT");
  // Renaming and removing change the folder and not the file, so its missing write permission
  // decides, though OLD.TXT itself is writable.
  EXPECT_EQ(disk.rename("LOCKED\\OLD.TXT", "NEW.TXT"), 70);
  EXPECT_EQ(disk.remove("LOCKED\\*.TXT"), 70);
}

TEST(DosErrorsTest, HostFailuresMapOntoDosNumbers) {
  // Several host errors share one DOS number: a full disk and a used-up quota are both 61, and the
  // various refusals are all 70. Zero stays zero, so a success can go through the same function.
  const std::pair<int, int> cases[] = {
      {0, 0},      {ENOENT, 53}, {ENOTDIR, 76}, {EEXIST, 58}, {ENOSPC, 61},       {EDQUOT, 61},
      {EROFS, 70}, {EACCES, 70}, {EPERM, 70},   {EISDIR, 70}, {ENAMETOOLONG, 64}, {EIO, 71},
  };
  for (const auto& [host, dos] : cases) EXPECT_EQ(dos_error::FromErrno(host), dos) << host;
}

}  // namespace
}  // namespace td
