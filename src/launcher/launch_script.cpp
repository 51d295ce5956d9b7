#include "launcher/launch_script.h"

#include "install/file_names.h"
#include "install/menu_columns.h"
#include "install/staged_play_words.h"
#include "install/swap_lines.h"
#include "platform/text/text.h"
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

// The lines that hold the add-on's last screen: until a key for "0", for n
// seconds (or until Esc) otherwise, not at all for a blank delay.
void AddEndScreen(std::vector<std::string>& lines, const std::string& value) {
  if (!install::IsEndScreenDelay(value)) return;
  const std::string delay = FixedText(value, 2);
  const std::string seconds = text::LeftTrimmed(delay);
  if (seconds == "0") {
    lines.push_back("pause > temp.txt");
    lines.push_back("del temp.txt");
  } else {
    lines.push_back("choice /c" + kEscape + " /t:" + kEscape + "," + seconds + " /n ");
  }
}

// Both scripts end back where the program was started.
void AddEnd(std::vector<std::string>& lines, const StartFolder& start) {
  lines.push_back(":end");
  lines.push_back(DriveLine(start.startDrive));
  lines.push_back("cd " + OnOneLine(start.startDirectory));
}

bool WriteLines(Toolkit& toolkit, const std::vector<std::string>& lines) {
  ReportingFile file(toolkit);
  file.openForOutput(install::kLaunchScript);
  for (const std::string& line : lines) PrintLine(file, {line});
  return file.close();
}

// Answers whether the script is in place. When it is not, an older one must
// not be run in its place (tarn runs whatever TARNDECK.BAT there is when the
// flag file names a launch, as it does after the menu program failed).
bool PutScript(Toolkit& toolkit, const std::string& launchPath, const std::vector<std::string>& lines) {
  if (CheckFolderPath(toolkit, launchPath) && WriteLines(toolkit, lines)) return true;
  RemoveFileIfPresent(toolkit, install::kLaunchScript);
  return false;
}

}  // namespace

// The position can name another entry (the graphics notice stops the levels
// lookup, and the levels list stores its highlight there when left with
// Esc), so the active id decides, as the status rows show it.
std::string ActiveExtension(const MenuList& levels, const MenuPositions& positions, const LaunchState& launch) {
  const int position = positions.levelsPosition;
  if (position >= 1 && position <= levels.count && levels.at(position).id == launch.activeLevelsId)
    return levels.at(position).extension;
  for (int entry = levels.count; entry >= 1; --entry)
    if (levels.at(entry).id == launch.activeLevelsId) return levels.at(entry).extension;
  return std::string();
}

std::vector<std::string> AddonScriptLines(const StartFolder& start, const LaunchState& launch) {
  const std::string path = OnOneLine(launch.launchPath);
  std::vector<std::string> lines = {
      "@echo off",  kRecoverTest + " goto end2",     DriveLine(launch.launchDrive),
      "cd " + path, OnOneLine(launch.launchCommand),
  };
  AddEndScreen(lines, OnOneLine(launch.launchDelay));
  const std::vector<std::string> rest = {
      "if exist " + kQuote + "TEXZK_EN.EXE" + kQuote + " mode 80,25",
      "cls",
      "goto end",
      ":end2",
      "recover " + path,
      "goto end",
  };
  lines.insert(lines.end(), rest.begin(), rest.end());
  AddEnd(lines, start);
  return lines;
}

std::vector<std::string> GameScriptLines(const StartFolder& start, const LaunchState& launch,
                                         const std::string& extension) {
  const std::string g = OnOneLine(FixedText(launch.dataId, 3));
  const std::string p = OnOneLine(FixedText(launch.activeGraphicsId, 3));
  const std::string l = OnOneLine(FixedText(launch.activeLevelsId, 3));
  const std::string path = OnOneLine(launch.launchPath);
  std::vector<std::string> lines = {
      "@echo off",
      DriveLine(launch.launchDrive),
      "cd " + path,
      kRecoverTest + " goto recover",
  };
  // A backup of an interrupted run is still there: no second swap.
  for (const std::string& test : install::InterruptedSwapTests()) lines.push_back(test + " goto end2");
  const install::SwapIds ids{g, p, l};
  for (const std::string& line : install::SwapInLines(ids)) lines.push_back(line);
  lines.push_back(OnOneLine(launch.launchCommand) + " " + OnOneLine(extension));
  lines.push_back(": recover");
  for (const std::string& line : install::PutBackLines(ids)) lines.push_back(line);
  const std::vector<std::string> rest = {
      "goto end",        ":end2", "cd ..\\",  "recover " + path, "echo Needed to recover...",
      "echo Try again!", "pause", "goto end",
  };
  lines.insert(lines.end(), rest.begin(), rest.end());
  AddEnd(lines, start);
  return lines;
}

std::vector<std::string> StagedGameScriptLines(const StartFolder& start, const LaunchState& launch,
                                               const std::string& extension, std::string_view engine) {
  const install::StagedPlayWords words{OnOneLine(engine),
                                       OnOneLine(launch.currentId),
                                       OnOneLine(launch.dataId),
                                       OnOneLine(launch.activeGraphicsId),
                                       OnOneLine(launch.activeLevelsId),
                                       OnOneLine(extension)};
  // Nothing is renamed, so an interrupted play leaves nothing to recover.
  std::vector<std::string> lines = {
      "@echo off",
      DriveLine(launch.launchDrive),
      "cd " + OnOneLine(launch.launchPath),
      kRecoverTest + " goto end",
      install::StagedPlayLine(words),
  };
  AddEnd(lines, start);
  return lines;
}

void WriteAddonScript(RunScreen& screen, const StartFolder& start, const LaunchState& launch) {
  if (!PutScript(screen.toolkit, launch.launchPath, AddonScriptLines(start, launch))) return;
  screen.console().setColours(7, 0);
  screen.console().clearScreen();
  throw EndOfRun{};
}

std::vector<std::string> ScriptLinesFor(const StartFolder& start, const LaunchState& launch,
                                        const std::string& extension, const install::EngineChoice* engine) {
  if (engine != nullptr) {
    const install::Engine& kind = install::EngineOfKind(engine->kind);
    if (kind.delivery == install::PatchDelivery::kByArgument)
      return StagedGameScriptLines(start, launch, extension, kind.name);
  }
  return GameScriptLines(start, launch, extension);
}

void WriteGameScript(RunScreen& screen, const StartFolder& start, const LaunchState& launch,
                     const std::string& extension, const install::EngineChoice* engine) {
  if (!PutScript(screen.toolkit, launch.launchPath, ScriptLinesFor(start, launch, extension, engine))) return;
  screen.console().setColourNumber(screen.colours.backgroundColour);
  screen.console().clearScreen();
  throw EndOfRun{};
}

}  // namespace td
