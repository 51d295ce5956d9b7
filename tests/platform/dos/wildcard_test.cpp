#include <gtest/gtest.h>

#include <string>

#include "platform/dos/dos_disk.h"

namespace td {
namespace {

struct MatchCase {
  const char* pattern;
  const char* name;
  bool matches;
};

TEST(WildcardMatchTest, FollowsDosFieldRules) {
  const MatchCase cases[] = {
      {"?A???A*.WL6", "MAPHEAD.WL6", true},
      {"?A???A*.WL6", "GAMEMAPS.WL6", true},
      {"?A???A*.WL6", "maphead.wl6", true},
      {"?A???A*.WL6", "MAPTEMP.WL6", false},  // sixth letter is M
      {"?A???A*.WL6", "AUDIOHED.WL6", false},
      {"?A???A*.WL6", "MAPHEAD.SOD", false},
      {"AUD*.WL6", "AUDIOHED.WL6", true},
      {"AUD*.WL6", "AUDIOT.WL6", true},
      {"AUD*.WL6", "AUD.WL6", true},
      {"AUD*.WL6", "AU.WL6", false},
      {"VSWAP.WL6", "VSWAP.WL6", true},
      {"VSWAP.WL6", "vswap.wl6", true},
      {"VSWAP.WL6", "VSWAP.WL", false},
      {"VSWAP.WL6", "VSWAP.WL66", false},
      {"VSWAP.WL6", "XVSWAP.WL6", false},
      {"*.*", "README", true},
      {"*.*", "README.TXT", true},
      {"*.*", "a.b.c", true},
      {"*", "README.TXT", true},
      {"*", "README", true},
      {"README", "README", true},
      {"README", "README.TXT", false},  // no dot: names without extension only
      {"READ*", "README.TXT", false},
      {"READ*", "README", true},
      {"README.", "README", true},
      {"README.", "README.", true},
      {"README.", "README.T", false},
      {"README.?", "README", true},  // "?" also matches the end of the field
      {"README.?", "README.1", true},
      {"README.?", "README.12", false},
      {"READM?", "READM", true},
      {"READM?", "README", true},
      {"READM?", "READMEE", false},
      {"R?A", "R", false},  // a letter after "?" still needs its character
      {"*.WL?", "VSWAP.WL6", true},
      {"*.WL?", "VSWAP.WL", true},
      {"*X.TXT", "ANYTHING.TXT", true},  // characters after "*" are ignored
      {"*.GZ", "backup.tar.gz", true},   // a host name splits at its last dot
      {"BACKUP.TAR", "backup.tar.gz", false},
      {"BACKUP.TAR.*", "backup.tar.gz", true},
      {"LONGFILENAME.HTML", "longfilename.html", true},
      {"", "README", false},
  };
  for (const MatchCase& c : cases) {
    EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.matches) << c.pattern << " vs " << c.name;
  }
}

struct RenameCase {
  const char* source;
  const char* target;
  const char* expected;
};

// A rename changes only the letters it really changes; those take the case
// of the field they replace (all lower or all upper), else the pattern's.
TEST(RenamedNameTest, KeepsTheCaseOfEveryLetterItDoesNotChange) {
  const RenameCase cases[] = {
      {"vswap.wl6", "VSWAP.ORG", "vswap.org"},
      {"maphead.wl6", "?A???A*.ORG", "maphead.org"},
      {"Maphead.wl6", "MAPHEAD.ORG", "Maphead.org"},
      {"Gamemaps.b01", "?A???A*.WL6", "Gamemaps.wl6"},
      {"VgaHead.a01", "VGA*.WL6", "VgaHead.wl6"},
      {"VgaHead.wl6", "VGAHEAD.A01", "VgaHead.a01"},
      {"AUDIOHED.WL6", "AUDIOHED.a01", "AUDIOHED.A01"},  // an id written in lower case
      {"AUDIOHED.a01", "AUD*.WL6", "AUDIOHED.wl6"},
      {"audiohed.A01", "AUD*.wl6", "audiohed.WL6"},
      {"Vswap.Wl6", "VSWAP.ORG", "Vswap.ORG"},        // mixed case: as the pattern spells it
      {"MAPHEAD.123", "MAPHEAD.wL6", "MAPHEAD.wL6"},  // no letters: as the pattern spells it
      {"readme", "*.A01", "readme.a01"},              // a new field takes the whole name's case
      {"README", "*.a01", "README.A01"},
      {"abcdef.txt", "X?Z*.T?T", "xbzdef.txt"},
      {"ABCDEF.TXT", "x?z*.t?t", "XBZDEF.TXT"},
  };
  for (const RenameCase& c : cases) {
    EXPECT_EQ(RenamedName(c.source, c.target), c.expected) << c.source << " -> " << c.target;
  }
}

TEST(RenamedNameTest, BuildsNewNameFieldByField) {
  const RenameCase cases[] = {
      {"GAMEMAPS.WL6", "?A???A*.ORG", "GAMEMAPS.ORG"},
      {"MAPHEAD.WL6", "?A???A*.ORG", "MAPHEAD.ORG"},
      {"AUDIOT.WL6", "AUD*.ORG", "AUDIOT.ORG"},
      {"VGAGRAPH.A01", "VGA*.WL6", "VGAGRAPH.WL6"},
      {"MENUFLAG.TRN", "MENUFLAG.END", "MENUFLAG.END"},
      {"MENUFLAG.TRN", "*.END", "MENUFLAG.END"},
      {"README.TXT", "*.", "README"},
      {"README.TXT", "*", "README.TXT"},
      {"README", "*.*", "README"},
      {"README", "*.BAK", "README.BAK"},
      {"AB.C", "????.?", "AB.C"},                // "?" past the end of the source copies nothing
      {"ABCDEF.TXT", "X?Z*.T?T", "XBZDEF.TXT"},  // literals replace the source character
      {"AB.TXT", "ABCDE.TXT", "ABCDE.TXT"},
      {"ABC.TXT", "*Z.TXT", "ABC.TXT"},  // the rest of the field after "*" is ignored
      {"archive.tar.gz", "*.BAK", "archive.tar.bak"},
  };
  for (const RenameCase& c : cases) {
    EXPECT_EQ(RenamedName(c.source, c.target), c.expected) << c.source << " -> " << c.target;
  }
}

}  // namespace
}  // namespace td
