// Replacing a file whole through DosDisk::openReplacement: the spelling on
// disk and the permission bits stay, the old file is whole until the close
// and after any failure, a killed writer's leftover is never taken for a
// file and goes the next time.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dos/dos_disk.h"
#include "platform/dos/durable_files.h"
#include "platform/dos/file_replacement.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace td {
namespace {

namespace fs = std::filesystem;

using test::ChildResult;
using test::TempFolder;

std::string Contents(const std::string& hostPath) {
  std::ifstream in(hostPath, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

mode_t ModeOf(const std::string& hostPath) {
  struct stat info;
  EXPECT_EQ(stat(hostPath.c_str(), &info), 0) << hostPath;
  // The mask drops the file type bits, so the result compares directly with a value such as 0640.
  return info.st_mode & 07777;
}

// An empty folder name means the root. Names with a leading dot are included, and the tests rely
// on that to see temporary files that DOS patterns do not find.
std::set<std::string> Names(const TempFolder& root, const std::string& folder = "") {
  std::vector<std::string> names = root.list(folder);
  return {names.begin(), names.end()};
}

// Runs a whole replacement and stops at the first error, naming the step and its number, as in
// "open 76". The result of close matters as much as that of write, because the new contents take
// the file's place at the close.
std::string WrittenWhole(DosDisk& disk, const std::string& dosName, const std::string& bytes) {
  DosFileWriter writer;
  if (int error = disk.openReplacement(dosName, writer)) return "open " + std::to_string(error);
  if (int error = writer.write(bytes)) return "write " + std::to_string(error);
  if (int error = writer.close()) return "close " + std::to_string(error);
  return "ok";
}

TEST(FileReplacementTest, KeepsTheSpellingOnDiskAndThePermissionBits) {
  // The modes differ from row to row, so a fixed mode for new files could not pass them all, and
  // each DOS name differs in case from the name on disk.
  const struct {
    std::string onDisk, dosName;
    mode_t mode;
  } cases[] = {
      {"graphics.wl6", "GRAPHICS.WL6", 0640},
      {"Color.Cfg", "color.cfg", 0600},
      {"TARNDECK.BAT", "tarndeck.bat", 0755},
      {"game/ACTIVE.WL6", "GAME\\active.wl6", 0604},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.onDisk);
    TempFolder root;
    root.write(c.onDisk, "old contents\r\n");
    // The mode is set explicitly because the umask may trim the one a file is created with.
    ASSERT_EQ(chmod(root.at(c.onDisk).c_str(), c.mode), 0);
    const std::string folder = fs::path(c.onDisk).parent_path().string();
    const std::set<std::string> before = Names(root, folder);
    // A reader that had the old file open keeps reading the old file.
    const int reader = open(root.at(c.onDisk).c_str(), O_RDONLY);
    ASSERT_GE(reader, 0);
    DosDisk disk({{'C', root.path()}}, root.path());
    EXPECT_EQ(WrittenWhole(disk, c.dosName, "new\r\n"), "ok");
    EXPECT_EQ(Names(root, folder), before);
    EXPECT_EQ(Contents(root.at(c.onDisk)), "new\r\n");
    EXPECT_EQ(ModeOf(root.at(c.onDisk)), c.mode);
    char old[32] = {};
    // The 14 bytes are the 12 of "old contents" and the line end. The open descriptor still reads
    // them, which shows that the new contents went into another file and did not overwrite this
    // one. The buffer starts zeroed and one byte is held back, so the text is terminated for the
    // next check.
    EXPECT_EQ(read(reader, old, sizeof old - 1), 14);
    EXPECT_STREQ(old, "old contents\r\n");
    close(reader);
  }
}

TEST(FileReplacementTest, NewFilesTakeTheUmaskLinksAreNotWrittenThroughAndNulSwallows) {
  TempFolder root;
  root.write("real/menu.cfg", "old\r\n");
  fs::create_symlink(root.at("real/menu.cfg"), root.at("TARNDECK.CFG"));
  DosDisk disk({{'C', root.path()}}, root.path());
  const mode_t mask = umask(027);
  EXPECT_EQ(WrittenWhole(disk, "NEW.CFG", "fresh"), "ok");
  umask(mask);
  EXPECT_EQ(ModeOf(root.at("NEW.CFG")), 0640u);
  // A link is refused (access denied), the file it names left as it was.
  EXPECT_EQ(WrittenWhole(disk, "tarndeck.cfg", "menu\r\n"), "open 70");
  EXPECT_TRUE(fs::is_symlink(root.at("TARNDECK.CFG")));
  EXPECT_EQ(Contents(root.at("real/menu.cfg")), "old\r\n");
  EXPECT_EQ(WrittenWhole(disk, "NUL", "gone"), "ok");
  EXPECT_EQ(Names(root), (std::set<std::string>{"NEW.CFG", "TARNDECK.CFG", "real"}));
  EXPECT_EQ(Names(root, "real"), (std::set<std::string>{"menu.cfg"}));
}

// A file TarnDeck writes that is a symbolic link, wherever it leads, is
// refused: the link stays, and what it names (a file outside the
// installation, a device, a folder) is never written; nothing is left
// behind. The folders above the file may be links: they are taken as they
// resolve.
TEST(FileReplacementTest, ALinkedFileIsRefusedAndWhatItNamesStaysAsItWas) {
  TempFolder root;
  root.write("outside/passwd", "root:x:0:0\n");
  root.makeFolder("outside/folder");
  root.makeFolder("TD");
  const struct {
    const char* name;
    std::string target;
  } cases[] = {
      {"ACTIVE.WL6", root.at("outside/passwd")},
      {"TARNDECK.BAT", "../outside/passwd"},
      {"COLOR.CFG", root.at("outside/gone")},
      {"MENUFLAG.TRN", root.at("outside/folder")},
      {"GRAPHICS.WL6", "/dev/null"},
  };
  DosDisk disk({{'C', root.path()}}, root.at("TD"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::create_symlink(c.target, root.at(std::string("TD/") + c.name));
    EXPECT_EQ(WrittenWhole(disk, c.name, "new\r\n"), "open 70");
    EXPECT_TRUE(fs::is_symlink(root.at(std::string("TD/") + c.name)));
    EXPECT_EQ(fs::read_symlink(root.at(std::string("TD/") + c.name)), c.target);
  }
  EXPECT_EQ(Contents(root.at("outside/passwd")), "root:x:0:0\n");
  EXPECT_EQ(Names(root, "outside"), (std::set<std::string>{"folder", "passwd"}));
  EXPECT_TRUE(root.list("outside/folder").empty());
  EXPECT_EQ(Names(root, "TD").size(), std::size(cases)) << "a temporary file left behind";

  // A folder reached through a link is written in as it resolves.
  fs::create_symlink(root.at("TD"), root.at("linked"));
  DosDisk throughLink({{'C', root.path()}}, root.at("linked"));
  EXPECT_EQ(WrittenWhole(throughLink, "NEW.CFG", "fresh\r\n"), "ok");
  EXPECT_EQ(Contents(root.at("TD/NEW.CFG")), "fresh\r\n");
}

// A journal appended to is never a link either: the append is refused and
// the file the link names keeps its bytes.
TEST(FileReplacementTest, AnAppendToALinkIsRefused) {
  TempFolder root;
  root.write("outside/passwd", "root:x:0:0\n");
  fs::create_symlink(root.at("outside/passwd"), root.at("TARNDECK.JNL"));
  EXPECT_EQ(durable_files::AppendDurably(root.at("TARNDECK.JNL"), "a\tb\tc\n"), ELOOP);
  EXPECT_EQ(Contents(root.at("outside/passwd")), "root:x:0:0\n");
  EXPECT_TRUE(fs::is_symlink(root.at("TARNDECK.JNL")));
  EXPECT_EQ(durable_files::AppendDurably(root.at("TARNDECK.JN1"), "a\tb\tc\n"), 0);
  EXPECT_EQ(Contents(root.at("TARNDECK.JN1")), "a\tb\tc\n");
}

// While the new contents are written, every DOS name and pattern the
// scripts and the menus use still finds the old files only.
TEST(FileReplacementTest, UntilTheCloseTheOldFilesStayAndTheNewOnesAreHiddenFromDos) {
  TempFolder root;
  for (const char* name : {"TD/TARNDECK.BAT", "TD/MENUFLAG.TRN", "GAME/maphead.wl6", "GAME/ACTIVE.WL6"})
    root.write(name, std::string("old ") + name);
  DosDisk disk({{'C', root.path()}}, root.at("TD"));
  DosFileWriter script, flag, active;
  ASSERT_EQ(disk.openReplacement("TARNDECK.BAT", script), 0);
  ASSERT_EQ(disk.openReplacement("MENUFLAG.TRN", flag), 0);
  ASSERT_EQ(disk.openReplacement("C:\\GAME\\ACTIVE.WL6", active), 0);
  for (DosFileWriter* writer : {&script, &flag, &active}) ASSERT_EQ(writer->write("new"), 0);
  // Each open replacement has a temporary file in the folder of its target: two files and two
  // temporaries in TD, two files and one in GAME.
  EXPECT_EQ(Names(root, "TD").size(), 4u);
  EXPECT_EQ(Names(root, "GAME").size(), 3u);
  const struct {
    std::string pattern;
    std::vector<std::string> found;
  } patterns[] = {
      {"*.BAT", {"TD/TARNDECK.BAT"}},
      {"TARNDECK.*", {"TD/TARNDECK.BAT"}},
      {"MENUFLAG.*", {"TD/MENUFLAG.TRN"}},
      {"C:\\GAME\\?A???A*.WL6", {"GAME/maphead.wl6"}},
      {"C:\\GAME\\*.WL6", {"GAME/ACTIVE.WL6", "GAME/maphead.wl6"}},
      {"C:\\GAME\\ACTIVE.*", {"GAME/ACTIVE.WL6"}},
  };
  for (const auto& p : patterns) {
    std::vector<std::string> expected;
    for (const std::string& name : p.found) expected.push_back(root.at(name));
    EXPECT_EQ(disk.matchFiles(p.pattern), expected) << p.pattern;
  }
  // All three writers have already accepted "new", yet the old files are unchanged; the close
  // makes the switch.
  EXPECT_EQ(Contents(root.at("TD/TARNDECK.BAT")), "old TD/TARNDECK.BAT");
  EXPECT_EQ(Contents(root.at("GAME/ACTIVE.WL6")), "old GAME/ACTIVE.WL6");
  for (DosFileWriter* writer : {&script, &flag, &active}) ASSERT_EQ(writer->close(), 0);
  EXPECT_EQ(Names(root, "TD"), (std::set<std::string>{"MENUFLAG.TRN", "TARNDECK.BAT"}));
  EXPECT_EQ(Names(root, "GAME"), (std::set<std::string>{"ACTIVE.WL6", "maphead.wl6"}));
  EXPECT_EQ(Contents(root.at("GAME/ACTIVE.WL6")), "new");
}

// A replacement destroyed before its close (a run unwinding) is dropped.
TEST(FileReplacementTest, AReplacementNotClosedIsDropped) {
  TempFolder root;
  root.write("COLOR.CFG", "23,31,112,2,7\r\n");
  DosDisk disk({{'C', root.path()}}, root.path());
  {
    DosFileWriter writer;
    ASSERT_EQ(disk.openReplacement("COLOR.CFG", writer), 0);
    // The writer goes out of scope without a close. A file opened for appending keeps its text in
    // that case, but a replacement must be dropped, or these three bytes would stand in for the
    // full line.
    ASSERT_EQ(writer.write("1,2"), 0);
  }
  EXPECT_EQ(Names(root), (std::set<std::string>{"COLOR.CFG"}));
  EXPECT_EQ(Contents(root.at("COLOR.CFG")), "23,31,112,2,7\r\n");
}

// The disk fills up after `limit` bytes of the new file, and has room again
// right after the first failure: the writer keeps that error, writes nothing
// more, and the old file stays byte for byte.
TEST(FileReplacementTest, AWriteThatFailsHalfWayLeavesTheOldFileWhole) {
  const std::string old = "old contents, longer than any limit below, which must stay as they are\r\n";
  for (std::size_t limit : {0, 7, 20, 39}) {
    SCOPED_TRACE("limit " + std::to_string(limit));
    TempFolder root;
    root.write("COLOR.CFG", old);
    ASSERT_EQ(chmod(root.at("COLOR.CFG").c_str(), 0640), 0);
    // The size limit applies to a whole process, so the writing is done in a child, which hands
    // its findings back as a line of text.
    ChildResult child = test::RunWithFileSizeLimit(limit, [&root] {
      DosDisk disk({{'C', root.path()}}, root.path());
      DosFileWriter writer;
      std::string report = "open " + std::to_string(disk.openReplacement("COLOR.CFG", writer)) + " writes";
      for (int chunk = 0; chunk < 5; ++chunk) {
        const int error = writer.write("0123456789");
        report += " " + std::to_string(error);
        // With the limit lifted the later writes would have room, so a further 61 can only be the
        // first error, kept by the writer.
        if (error != 0) test::LiftFileSizeLimit();
      }
      return report + " close " + std::to_string(writer.close());
    });
    ASSERT_TRUE(child.exited) << child.report;
    std::string expected = "open 0 writes";
    // A chunk of ten bytes succeeds if it ends within the limit. For 39 the chunks ending at 10,
    // 20 and 30 pass and the one ending at 40 fails, which gives " 0 0 0 61 61"; for 7 all five
    // fail.
    for (std::size_t chunk = 0; chunk < 5; ++chunk) expected += (chunk + 1) * 10 <= limit ? " 0" : " 61";
    // The close repeats the error instead of reporting success, so a caller that checks nothing
    // but the close still learns that the old file was kept.
    EXPECT_EQ(child.report, expected + " close 61");
    EXPECT_EQ(Contents(root.at("COLOR.CFG")), old);
    EXPECT_EQ(ModeOf(root.at("COLOR.CFG")), 0640u);
    EXPECT_EQ(Names(root), (std::set<std::string>{"COLOR.CFG"}));
  }
}

// A kill while the new contents are written: before the first byte, half-way,
// and with every byte written but the file not yet closed.
TEST(FileReplacementTest, AKilledWriterLeavesTheOldFileWholeAndItsLeftoverGoesNextTime) {
  const std::string old = "@echo off\r\nold script\r\n";
  const std::vector<std::string> lines = {"@echo off\r\n", "cd C:\\GAMES\\WOLF3D\r\n", "WOLF3D\r\n"};
  for (std::size_t written : {0, 2, 3}) {
    SCOPED_TRACE(std::to_string(written) + " lines written");
    TempFolder root;
    root.write("TARNDECK.BAT", old);
    // SIGKILL cannot be caught and no destructor runs, so nothing tidies up after the writer. That
    // needs a child process, as the test itself has to live on.
    ChildResult child = test::RunInChild([&] {
      DosDisk disk({{'C', root.path()}}, root.path());
      DosFileWriter writer;
      if (disk.openReplacement("TARNDECK.BAT", writer) != 0) return std::string("not opened");
      for (std::size_t line = 0; line < written; ++line) writer.write(lines[line]);
      kill(getpid(), SIGKILL);
      return std::string("not killed");
    });
    ASSERT_EQ(child.signal, SIGKILL) << child.report;
    EXPECT_EQ(Contents(root.at("TARNDECK.BAT")), old);
    // The temporary name is made from the file's name and the writer's process number, so the
    // leftover can be predicted and later tied to a writer that is gone.
    const std::string leftover = file_replacement::TemporaryName("TARNDECK.BAT", child.pid);
    EXPECT_EQ(Names(root), (std::set<std::string>{leftover, "TARNDECK.BAT"}));
    DosDisk disk({{'C', root.path()}}, root.path());
    EXPECT_EQ(disk.matchFiles("*.BAT"), std::vector<std::string>{root.at("TARNDECK.BAT")});
    EXPECT_EQ(disk.matchFiles("TARNDECK.*"), std::vector<std::string>{root.at("TARNDECK.BAT")});
    // The next replacement of the same file clears the leftover away; the pattern searches before
    // it merely do not show it.
    EXPECT_EQ(WrittenWhole(disk, "TARNDECK.BAT", "new\r\n"), "ok");
    EXPECT_EQ(Names(root), (std::set<std::string>{"TARNDECK.BAT"}));
    EXPECT_EQ(Contents(root.at("TARNDECK.BAT")), "new\r\n");
  }
}

// Only leftovers of the same file (in any case) whose writer is gone are
// removed; a live writer's file and other names stay.
TEST(FileReplacementTest, LeftoversGoOnlyWhenTheirWriterIsGone) {
  // A child that has already ended supplies a process number with no living writer behind it.
  const pid_t gone = test::RunInChild([] { return std::string(); }).pid;
  ASSERT_GT(gone, 0);
  using file_replacement::TemporaryName;
  TempFolder root;
  root.write("TARNDECK.BAT", "old");
  // The third name carries this process's own number. It is gone afterwards although the process
  // lives, because the new replacement uses that very name.
  const std::vector<std::string> removed = {TemporaryName("TARNDECK.BAT", gone), TemporaryName("tarndeck.bat", gone),
                                            TemporaryName("TARNDECK.BAT", getpid())};
  // Process 1 is always running, so its file counts as in use. COLOR.CFG is another target, and
  // the two names ending in ".~tdx" and ".~td" carry no process number and are left alone.
  const std::set<std::string> kept = {TemporaryName("TARNDECK.BAT", 1), TemporaryName("COLOR.CFG", gone),
                                      ".TARNDECK.BAT.~tdx", ".TARNDECK.BAT.~td", "TARNDECK.BAT"};
  for (const std::string& name : removed) root.write(name, "leftover");
  for (const std::string& name : kept) root.write(name, name == "TARNDECK.BAT" ? "old" : "kept");
  DosDisk disk({{'C', root.path()}}, root.path());
  EXPECT_EQ(WrittenWhole(disk, "TARNDECK.BAT", "new"), "ok");
  EXPECT_EQ(Names(root), kept);
  EXPECT_EQ(Contents(root.at("TARNDECK.BAT")), "new");
}

}  // namespace
}  // namespace td
