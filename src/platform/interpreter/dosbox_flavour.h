#pragma once
// Which DOSBox plays a DOS program, and what its kind and version allow:
// DOSBox Staging and DOSBox-X take a game's own settings over the user's
// in their own way and can mount a folder as an overlay that takes the
// game's writes; DOSBox 0.74 (Debian's) has no overlay, and once it is
// given a -conf it reads only the files given, not the user's own.
#include <functional>
#include <string>
#include <vector>

namespace td::dos_runner {

enum class Flavour { kClassic, kStaging, kX };

struct DosBox {
  std::string program{};  // host path; empty: none found
  Flavour flavour = Flavour::kClassic;
  std::string version{};  // as `--version` says it ("0.74-3", "0.81.0", "2023.10.06"); empty when it did not
};

// The kind and version a program's `--version` text names. `named` is the
// kind its file name says (dosbox-staging, dosbox-x), which a text naming
// none keeps.
DosBox Identified(const std::string& program, Flavour named, const std::string& versionText);

// Runs `program --version` and answers what it wrote (both streams, the
// first few KB); empty when it could not run or said nothing in time.
std::string VersionText(const std::string& program);

// The first executable file `name` in the PATH folders, or "".
std::string ProgramOnPath(const std::vector<std::string>& path, const std::string& name);

// DOSBox on the PATH folders, the one a player who installed more than one
// most likely wants: dosbox-staging, else a dosbox that names itself
// Staging, else dosbox-x, else dosbox. `versionOf` answers a program's
// `--version` text (VersionText). No program found: an empty one.
using VersionReader = std::function<std::string(const std::string& program)>;
DosBox FindDosBox(const std::vector<std::string>& path, const VersionReader& versionOf);

// Whether `mount C DIR -t overlay` is understood: DOSBox Staging, DOSBox-X
// and DOSBox from 0.75 on.
bool HasOverlay(const DosBox& dosBox);

// Whether a -conf after the user's own settings needs them named: DOSBox
// 0.74 and DOSBox-X read only the files given once one is; DOSBox Staging
// from 0.78 on reads its primary configuration first whatever is given,
// and older Staging reads it with -userconf.
enum class Layering { kUserConfNamed, kPrimaryFirst, kUserConfSwitch };
Layering LayeringOf(const DosBox& dosBox);

// The user's own primary configuration as the kind of DOSBox names it:
// ~/.dosbox/dosbox-VERSION.conf for DOSBox, ~/.config/dosbox-x/
// dosbox-x-VERSION.conf for DOSBox-X; empty for Staging (it finds its own)
// and when neither the version nor HOME is known.
std::string UserConfPath(const DosBox& dosBox, const char* home);

// A game's own settings beside its program: PROGRAM.conf with the stem of
// the program's file name (WOLF3D.conf beside WOLF3D.EXE), found in any
// case; empty when there is none.
std::string ConfBesideProgram(const std::string& hostFolder, const std::string& fileName);

}  // namespace td::dos_runner
