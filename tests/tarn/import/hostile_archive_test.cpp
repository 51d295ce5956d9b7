// Archives made to hurt: a zip bomb (far more unpacked than kept, above the
// cap for a game's data file or beyond the ratio below it), one whose
// declared sizes lie, and entry names carrying terminal escape sequences;
// and a source folder whose file turns into a link to elsewhere meanwhile.
// Each is refused with nothing written, hidden files included; a name is
// printed with its control characters escaped.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "tarn/import/import_shelf.h"
#include "tarn/import/patch_source.h"

namespace td::test {
namespace {

void PutLittleEndian(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i) & 0xff);
}

std::uint32_t LittleEndian(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// Every record of the archive that gives the entry's unpacked size says
// `size` instead: the local header, the data descriptor and the central
// directory.
void LieAboutSize(std::string& zip, std::uint32_t truth, std::uint32_t size) {
  int changed = 0;
  for (const auto& [signature, offset] :
       {std::pair<std::string, std::size_t>{"PK\x03\x04", 22}, {"PK\x07\x08", 12}, {"PK\x01\x02", 24}}) {
    for (std::size_t at = zip.find(signature); at != std::string::npos; at = zip.find(signature, at + 4)) {
      if (LittleEndian(zip, at + offset) != truth) continue;
      PutLittleEndian(zip, at + offset, size);
      ++changed;
    }
  }
  ASSERT_GE(changed, 1) << "no record of the size was found";
}

TEST(HostileArchiveTest, AZipBombIsRefusedWithNothingWritten) {
  const struct {
    const char* what;
    std::size_t zeros;
    std::string because;
  } cases[] = {
      {"200 MB of zeros", std::size_t{200} << 20, "declares 200 MB, more than the 64 MB a game's data file may have"},
      {"20 MB of zeros, a thousandfold", std::size_t{20} << 20, "would unpack "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Shelf shelf;
    const std::string source =
        shelf.patch(kLevelsPatch + Files{{"Castle/Walls/VSWAP.WL6", std::string(c.zeros, '\0')}}, true);
    const Files game = shelf.game(), program = shelf.program();
    const Outcome outcome = shelf.import(source);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err.find("Castle/Walls/VSWAP.WL6 " + c.because), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find("game's data file"), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find("Nothing was changed."), std::string::npos) << outcome.err;
    EXPECT_EQ(shelf.game(), game);
    EXPECT_EQ(shelf.program(), program);
    EXPECT_EQ(HiddenFiles(shelf), std::vector<std::string>{});
  }
}

// The sizes an archive declares are checked before anything is written; what
// comes out is counted as well, so an archive that declares a small file and
// unpacks a large one is stopped while it is read.
TEST(HostileArchiveTest, ALyingDeclaredSizeIsCaughtWhileExtracting) {
  const Shelf shelf;
  const std::uint32_t truth = 3 << 20;
  const std::string source =
      shelf.patch(kLevelsPatch + Files{{"Castle/Walls/VSWAP.WL6", std::string(truth, 'w')}}, true);
  std::string zip = shelf.folder.read("castle.zip");
  LieAboutSize(zip, truth, 1000);
  shelf.folder.write("castle.zip", zip);
  const Files game = shelf.game(), program = shelf.program();
  const Outcome outcome = shelf.import(source);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.err.find("Castle/Walls/VSWAP.WL6 holds more than the 1000 bytes the archive declares for it"),
            std::string::npos)
      << outcome.err;
  EXPECT_NE(outcome.err.find("Nothing was imported"), std::string::npos) << outcome.err;
  EXPECT_EQ(shelf.game(), game);
  EXPECT_EQ(shelf.program(), program);
  EXPECT_EQ(HiddenFiles(shelf), std::vector<std::string>{});
}

TEST(HostileArchiveTest, NamesFromAnArchiveArePrintedWithTheirControlCharactersEscaped) {
  const Shelf shelf;
  const std::string source = shelf.patch({{"evil\x1b]0;owned\x07\x1b[2J/VSWAP.WL6", "walls"},
                                          {"two\nlines\t\xc2\x9b"
                                           "31m/vgahead.wl6",
                                           "h"},
                                          {"two\nlines\t\xc2\x9b"
                                           "31m/VGAGRAPH.WL6",
                                           "g"},
                                          {"Zürich/VGADICT.WL6", "d"}},
                                         true);
  const Outcome outcome = shelf.import(source);
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  for (const char* line : {"copied evil\\x1b]0;owned\\x07\\x1b[2J/VSWAP.WL6 to vswap.c01 (graphics)\n",
                           "copied two\\nlines\\t\\xc2\\x9b31m/vgahead.wl6 to vgahead.c01 (graphics)\n",
                           "copied Zürich/VGADICT.WL6 to vgadict.c01 (graphics)\n"})
    EXPECT_NE(outcome.out.find(line), std::string::npos) << line << outcome.out;
  for (const char control : {'\x1b', '\x07', '\t'}) EXPECT_EQ(outcome.out.find(control), std::string::npos);
}

// A file of a source folder that turns into a link to elsewhere after the
// listing, while the files before it are copied, is not read: the import
// stops with nothing written, and the outside file is copied nowhere.
TEST(HostileArchiveTest, AFolderFileTurnedIntoALinkToOutsideMeanwhileIsNotRead) {
  const Shelf shelf;
  // No longer than the files it stands in for, so that no size check stops it.
  shelf.folder.write("secret", "user secret");
  const std::string source = shelf.patch(kLevelsPatch, false);
  const Files before = shelf.game();
  ImportOptions options = shelf.options(source);
  bool swapped = false;
  options.afterStep = [&](int) {
    if (swapped) return;
    swapped = true;
    // Whichever of the two files is still to be read becomes the link.
    for (const char* path : {"maps/MAPHEAD.WL6", "maps/deeper/GameMaps.wl6"}) {
      std::filesystem::remove(source + "/" + path);
      std::filesystem::create_symlink(shelf.folder.at("secret"), source + "/" + path);
    }
  };
  const Outcome outcome = shelf.import(options);
  EXPECT_TRUE(swapped);
  EXPECT_EQ(outcome.status, 1) << outcome.out << outcome.err;
  EXPECT_NE(outcome.err.find("is no longer a file inside it"), std::string::npos) << outcome.err;
  EXPECT_EQ(shelf.game(), before);
  EXPECT_EQ(HiddenFiles(shelf), std::vector<std::string>{});
}

// The escaping on its own, as a table.
TEST(HostileArchiveTest, ShownNameEscapesControlsAndBytesThatAreNoUtf8) {
  const struct {
    std::string name, shown;
  } cases[] = {
      {"VSWAP.WL6", "VSWAP.WL6"},
      {"a\x1b[31mb", "a\\x1b[31mb"},
      {"tab\there\r\n", "tab\\there\\r\\n"},
      {"del\x7f", "del\\x7f"},
      {"csi\xc2\x9b"
       "1m",
       "csi\\xc2\\x9b1m"},
      {"cp437 \x81"
       "ber",
       "cp437 \\x81ber"},
      {"cut \xe2\x82", "cut \\xe2\\x82"},
      {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
      {"Zürich €", "Zürich €"},
      {"back\\slash", "back\\slash"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShownName(c.name), c.shown) << c.name;
    // A line made of shown names may be shown again as a whole, unchanged.
    EXPECT_EQ(ShownName(c.shown), c.shown) << c.name;
  }
}

// A game folder on a small file system (a 2 MB tmpfs, mounted as root can):
// a patch larger than its room is refused before anything is written.
TEST(HostileArchiveTest, APatchLargerThanTheRoomLeftIsRefusedFirst) {
  const Shelf shelf;
  const std::string game = shelf.folder.at("GAME");
  const Files own = shelf.game();
  if (mount("tmpfs", game.c_str(), "tmpfs", 0, "size=2m") != 0)
    GTEST_SKIP() << "cannot mount a small tmpfs here (not root?): " << std::strerror(errno);
  for (const auto& [name, bytes] : own) shelf.folder.write("GAME/" + name, bytes);
  std::string walls(3 << 20, ' ');
  for (std::size_t at = 0; at < walls.size(); ++at) walls[at] = static_cast<char>(at * 2654435761u >> 13);
  const std::string source = shelf.patch({{"VSWAP.WL6", walls}}, false);
  const Files before = shelf.game(), program = shelf.program();
  const Outcome outcome = shelf.import(source);
  const Files after = shelf.game();
  const std::vector<std::string> hidden = HiddenFiles(shelf);
  umount(game.c_str());
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.err.find("the game folder's disk has "), std::string::npos) << outcome.err;
  EXPECT_NE(outcome.err.find("Nothing was changed."), std::string::npos) << outcome.err;
  EXPECT_EQ(after, before);
  EXPECT_EQ(shelf.program(), program);
  EXPECT_EQ(hidden, std::vector<std::string>{});
}

}  // namespace
}  // namespace td::test
