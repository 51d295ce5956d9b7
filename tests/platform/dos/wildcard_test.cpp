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

TEST(RenamedNameTest, BuildsNewNameFieldByField) {
  const RenameCase cases[] = {
      {"GAMEMAPS.WL6", "?A???A*.ORG", "GAMEMAPS.ORG"},
      {"MAPHEAD.WL6", "?A???A*.ORG", "MAPHEAD.ORG"},
      {"AUDIOT.WL6", "AUD*.ORG", "AUDIOT.ORG"},
      {"VGAGRAPH.A01", "VGA*.WL6", "VGAGRAPH.WL6"},
      {"vswap.wl6", "VSWAP.ORG", "VSWAP.ORG"},        // case rules belong to ren itself
      {"maphead.wl6", "?A???A*.ORG", "mApheAd.ORG"},  // "?" and "*" copy as spelt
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
      {"archive.tar.gz", "*.BAK", "archive.tar.BAK"},
  };
  for (const RenameCase& c : cases) {
    EXPECT_EQ(RenamedName(c.source, c.target), c.expected) << c.source << " -> " << c.target;
  }
}

}  // namespace
}  // namespace td
