#include "launcher/launch_script.h"

#include "shell/text_records.h"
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
void AddEndScreen(std::vector<std::string>& lines, const std::string& delay) {
  const std::string seconds = WithoutLeadingBlanks(delay);
  if (seconds == "0") {
    lines.push_back("pause > temp.txt");
    lines.push_back("del temp.txt");
  } else if (delay != "  ") {
    lines.push_back("choice /c" + kEscape + " /t:" + kEscape + "," + seconds + " /n ");
  }
}

void WriteLines(Run& run, const std::vector<std::string>& lines) {
  DosFile file(run.toolkit);
  file.openForOutput(kLaunchScript);
  for (const std::string& line : lines) PrintLine(file, {line});
  file.close();
}

// The levels patch's command extension, or empty when no levels entry is
// active.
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
  AddEndScreen(lines, FixedText(OnOneLine(state.launchDelay), 2));
  const std::vector<std::string> rest = {
      "if exist " + kQuote + "TEXZK_EN.EXE" + kQuote + " mode 80,25",
      "cls",
      "goto end",
      ":end2",
      "recover " + path,
      "goto end",
      ":end",
      DriveLine(state.startDrive),
      "cd " + OnOneLine(state.startDirectory),
  };
  lines.insert(lines.end(), rest.begin(), rest.end());
  return lines;
}

std::vector<std::string> GameScriptLines(const RunState& state, const std::string& extension) {
  const std::string g = OnOneLine(FixedText(state.dataId, 3));
  const std::string p = OnOneLine(FixedText(state.activeGraphicsId, 3));
  const std::string l = OnOneLine(FixedText(state.activeLevelsId, 3));
  const std::string path = OnOneLine(state.launchPath);
  return {
      "@echo off",
      DriveLine(state.launchDrive),
      "cd " + path,
      kRecoverTest + " goto recover",
      "if exist MAPHEAD.ORG goto end2",
      "if exist VSWAP.ORG goto end2",
      // Swap in: the game's own files of a family go to ORG, the patch's
      // files take the game's extension.
      "if exist MAPHEAD." + l + " ren ?A???A*." + g + " ?A???A*.ORG",
      "if exist MAPHEAD." + l + " ren ?A???A*." + l + " ?A???A*." + g,
      "if exist MAPTEMP." + l + " ren MAPTEMP." + g + " MAPTEMP.ORG",
      "if exist MAPTEMP." + l + " ren MAPTEMP." + l + " MAPTEMP." + g,
      "if exist AUDIOHED." + p + " ren AUD*." + g + " AUD*.ORG",
      "if exist AUDIOHED." + p + " ren AUD*." + p + " AUD*." + g,
      "if exist VGAHEAD." + p + " ren VGA*." + g + " VGA*.ORG",
      "if exist VGAHEAD." + p + " ren VGA*." + p + " VGA*." + g,
      "if exist VSWAP." + p + " ren VSWAP." + g + " VSWAP.ORG",
      "if exist VSWAP." + p + " ren VSWAP." + p + " VSWAP." + g,
      OnOneLine(state.launchCommand) + " " + OnOneLine(extension),
      // Put back, the same families in the same order.
      ": recover",
      "if exist MAPHEAD.ORG ren ?A???A*." + g + " ?A???A*." + l,
      "if exist MAPHEAD.ORG ren ?A???A*.ORG ?A???A*." + g,
      "if exist MAPTEMP.ORG ren MAPTEMP." + g + " MAPTEMP." + l,
      "if exist MAPTEMP.ORG ren MAPTEMP.ORG MAPTEMP." + g,
      "if exist AUDIOHED.ORG ren AUD*." + g + " AUD*." + p,
      "if exist AUDIOHED.ORG ren AUD*.ORG AUD*." + g,
      "if exist VGAHEAD.ORG ren VGA*." + g + " VGA*." + p,
      "if exist VGAHEAD.ORG ren VGA*.ORG VGA*." + g,
      "if exist VSWAP.ORG ren VSWAP." + g + " VSWAP." + p,
      "if exist VSWAP.ORG ren VSWAP.ORG VSWAP." + g,
      "goto end",
      // A backup of an interrupted run is still there: no second swap.
      ":end2",
      "cd ..\\",
      "recover " + path,
      "echo Needed to recover...",
      "echo Try again!",
      "pause",
      "goto end",
      ":end",
      DriveLine(state.startDrive),
      "cd " + OnOneLine(state.startDirectory),
  };
}

void WriteAddonScript(Run& run) {
  WriteLines(run, AddonScriptLines(run.state));
  run.console().setColours(7, 0);
  run.console().clearScreen();
  throw EndOfRun{};
}

void WriteGameScript(Run& run) {
  WriteLines(run, GameScriptLines(run.state, ActiveExtension(run)));
  run.console().setColourNumber(run.colours.backgroundColour);
  run.console().clearScreen();
  throw EndOfRun{};
}

}  // namespace td
