#include "launcher/launch_script.h"

#include "install/file_names.h"
#include "install/menu_columns.h"
#include "install/swap_families.h"
#include "program/text_records.h"
#include "toolkit/dos_services.h"

namespace td {
namespace {

const std::string kQuote = "\"";
const std::string kEscape = "\x1b";
const std::string kRecoverTest = "if " + kQuote + "%1" + kQuote + "==" + kQuote + "recover" + kQuote;

// A CR or LF inside a value would start a new batch line of its own; menu
// files are read by lines so none should get here, but the script is run
// as it stands, so such bytes never reach it.
std::string OnOneLine(std::string_view value) {
  std::string result;
  result.reserve(value.size());
  for (char ch : value)
    if (ch != '\r' && ch != '\n') result += ch;
  return result;
}

// A drive line changes the drive; the first two characters of a path that
// has no drive ("sh\GAMES") are no drive and would run as a program in the
// middle of the script, so they are written as blanks, a line the batch
// skips.
std::string DriveLine(const std::string& drive) { return IsDriveText(drive) ? drive : std::string(2, ' '); }

std::string WithoutLeadingBlanks(const std::string& text) {
  const std::size_t start = text.find_first_not_of(' ');
  return start == std::string::npos ? std::string() : text.substr(start);
}

// The lines that hold the add-on's last screen: until a key for "0", for n
// seconds (or until Esc) otherwise, not at all for a blank delay.
void AddEndScreen(std::vector<std::string>& lines, const std::string& value) {
  if (!install::IsEndScreenDelay(value)) return;
  const std::string delay = FixedText(value, 2);
  const std::string seconds = WithoutLeadingBlanks(delay);
  if (seconds == "0") {
    lines.push_back("pause > temp.txt");
    lines.push_back("del temp.txt");
  } else {
    lines.push_back("choice /c" + kEscape + " /t:" + kEscape + "," + seconds + " /n ");
  }
}

// Both scripts end back where the program was started.
void AddEnd(std::vector<std::string>& lines, const RunState& state) {
  lines.push_back(":end");
  lines.push_back(DriveLine(state.startDrive));
  lines.push_back("cd " + OnOneLine(state.startDirectory));
}

bool WriteLines(Run& run, const std::vector<std::string>& lines) {
  ReportingFile file(run.toolkit);
  file.openForOutput(install::kLaunchScript);
  for (const std::string& line : lines) PrintLine(file, {line});
  return file.close();
}

// Answers whether the script is in place. When it is not, an older one must
// not be run in its place (tarn runs whatever TARNDECK.BAT there is when the
// flag file names a launch, as it does after the menu program failed).
bool PutScript(Run& run, const std::vector<std::string>& lines) {
  if (CheckFolderPath(run.toolkit, run.state.launchPath) && WriteLines(run, lines)) return true;
  RemoveFileIfPresent(run.toolkit, install::kLaunchScript);
  return false;
}

// The command extension of the active levels patch: the entry at
// levelsPosition when it holds the active id. The position can name another
// entry (the graphics notice stops the levels lookup, and the levels list
// stores its highlight there when left with Esc), so the active id decides:
// otherwise its last entry in the list, as the status rows show it.
std::string ActiveExtension(const Run& run) {
  const RunState& state = run.state;
  const int position = state.levelsPosition;
  if (position >= 1 && position <= run.levels.count && run.levels.at(position).id == state.activeLevelsId)
    return run.levels.at(position).extension;
  for (int entry = run.levels.count; entry >= 1; --entry)
    if (run.levels.at(entry).id == state.activeLevelsId) return run.levels.at(entry).extension;
  return std::string();
}

}  // namespace

std::vector<std::string> AddonScriptLines(const RunState& state) {
  const std::string path = OnOneLine(state.launchPath);
  std::vector<std::string> lines = {
      "@echo off",
      kRecoverTest + " goto end2",
      DriveLine(state.launchDrive),
      "cd " + path,
      OnOneLine(state.launchCommand),
  };
  AddEndScreen(lines, OnOneLine(state.launchDelay));
  const std::vector<std::string> rest = {
      "if exist " + kQuote + "TEXZK_EN.EXE" + kQuote + " mode 80,25",
      "cls",
      "goto end",
      ":end2",
      "recover " + path,
      "goto end",
  };
  lines.insert(lines.end(), rest.begin(), rest.end());
  AddEnd(lines, state);
  return lines;
}

namespace {

// The id a family's files take while they are out of the game's place: the
// patch of the kind that supplies the family.
const std::string& SupplierId(const install::SwapFamily& family, const std::string& graphics,
                              const std::string& levels) {
  return family.supplier == install::PatchKind::kLevels ? levels : graphics;
}

std::string FamilyFiles(const install::SwapFamily& family, std::string_view extension) {
  return std::string(family.pattern) + "." + std::string(extension);
}

std::string Marker(const install::SwapFamily& family, std::string_view extension) {
  return std::string(family.marker) + "." + std::string(extension);
}

// Swap in, a family at a time when the patch has its marker: the game's own
// files go to ORG, the patch's files take the game's extension.
void AddSwapIn(std::vector<std::string>& lines, const std::string& g, const std::string& p, const std::string& l) {
  const std::string_view org = install::kBackupExtension;
  for (const install::SwapFamily& family : install::kSwapFamilies) {
    const std::string& id = SupplierId(family, p, l);
    const std::string test = "if exist " + Marker(family, id) + " ren ";
    lines.push_back(test + FamilyFiles(family, g) + " " + FamilyFiles(family, org));
    lines.push_back(test + FamilyFiles(family, id) + " " + FamilyFiles(family, g));
  }
}

// Put back, the same families in the same order, where the backup shows
// the family was swapped.
void AddPutBack(std::vector<std::string>& lines, const std::string& g, const std::string& p, const std::string& l) {
  const std::string_view org = install::kBackupExtension;
  for (const install::SwapFamily& family : install::kSwapFamilies) {
    const std::string& id = SupplierId(family, p, l);
    const std::string test = "if exist " + Marker(family, org) + " ren ";
    lines.push_back(test + FamilyFiles(family, g) + " " + FamilyFiles(family, id));
    lines.push_back(test + FamilyFiles(family, org) + " " + FamilyFiles(family, g));
  }
}

}  // namespace

std::vector<std::string> GameScriptLines(const RunState& state, const std::string& extension) {
  const std::string g = OnOneLine(FixedText(state.dataId, 3));
  const std::string p = OnOneLine(FixedText(state.activeGraphicsId, 3));
  const std::string l = OnOneLine(FixedText(state.activeLevelsId, 3));
  const std::string path = OnOneLine(state.launchPath);
  std::vector<std::string> lines = {
      "@echo off",
      DriveLine(state.launchDrive),
      "cd " + path,
      kRecoverTest + " goto recover",
  };
  // A backup of an interrupted run is still there: no second swap.
  for (const install::SwapFamily& family : install::kSwapFamilies)
    if (family.guardsSwap) lines.push_back("if exist " + Marker(family, install::kBackupExtension) + " goto end2");
  AddSwapIn(lines, g, p, l);
  lines.push_back(OnOneLine(state.launchCommand) + " " + OnOneLine(extension));
  lines.push_back(": recover");
  AddPutBack(lines, g, p, l);
  const std::vector<std::string> rest = {
      "goto end",
      ":end2",
      "cd ..\\",
      "recover " + path,
      "echo Needed to recover...",
      "echo Try again!",
      "pause",
      "goto end",
  };
  lines.insert(lines.end(), rest.begin(), rest.end());
  AddEnd(lines, state);
  return lines;
}

void WriteAddonScript(Run& run) {
  if (!PutScript(run, AddonScriptLines(run.state))) return;
  run.console().setColours(7, 0);
  run.console().clearScreen();
  throw EndOfRun{};
}

void WriteGameScript(Run& run) {
  if (!PutScript(run, GameScriptLines(run.state, ActiveExtension(run)))) return;
  run.console().setColourNumber(run.colours.backgroundColour);
  run.console().clearScreen();
  throw EndOfRun{};
}

}  // namespace td
