// DOSBox reads each -c command as a line of its AUTOEXEC.BAT, so the line
// passes through its batch language: "%" starts a variable (written "%%"
// for a percent sign), "<", ">" and "|" outside double quotes redirect,
// and a line break would start a second command. What cannot be said on
// such a line is refused with a reason instead of being passed on changed.
#include "platform/interpreter/dos_runner.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "platform/interpreter/batch_parser.h"
#include "platform/text/text.h"

namespace td::dos_runner {

namespace {

std::string DoublePercents(const std::string& text) {
  std::string out;
  for (char c : text) {
    out += c;
    if (c == '%') out += '%';
  }
  return out;
}

bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

bool HoldsControl(const std::string& text, bool tabAllowed) {
  for (char c : text)
    if (IsControl(c) && !(tabAllowed && c == '\t')) return true;
  return false;
}

// A character DOS allows in a file name.
bool IsNameCharacter(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  if (u <= 0x20 || u >= 0x7f) return false;
  return std::string_view("\"*+,./:;<=>?[\\]|").find(c) == std::string_view::npos;
}

// The name DOSBox shows for a file whose host name is already a DOS name
// (up to 8 characters, a dot, up to 3): the same in capitals. A longer
// name gets a generated one ("WOLFEN~1.EXE") that depends on its
// neighbours, so it is not guessed.
std::optional<std::string> DosName(const std::string& fileName) {
  std::size_t dot = fileName.find('.');
  std::string stem = fileName.substr(0, dot);
  std::string extension = dot == std::string::npos ? "" : fileName.substr(dot + 1);
  if (stem.empty() || stem.size() > 8 || extension.size() > 3) return std::nullopt;
  for (const std::string* part : {&stem, &extension})
    for (char c : *part)
      if (!IsNameCharacter(c)) return std::nullopt;
  return text::UpperCased(fileName);
}

bool RedirectsOutsideQuotes(const std::string& tail) {
  bool quoted = false;
  for (char c : tail) {
    if (c == '"') quoted = !quoted;
    if (!quoted && (c == '<' || c == '>' || c == '|')) return true;
  }
  return false;
}

std::string TailRefusal(const std::string& tail) {
  if (HoldsControl(tail, true)) return "the arguments hold a control character, which DOSBox cannot pass on";
  if (tail.size() > kMaxTail)
    return "the arguments are longer than the " + std::to_string(kMaxTail) + " characters DOS passes to a program";
  if (RedirectsOutsideQuotes(tail))
    return "DOSBox would take the <, > or | in the arguments for a redirection; put it in double quotes";
  return "";
}

// The caller names the program and its folder.
RunnerCommand Refused(const std::string& why) { return {{}, why}; }

bool Mountable(const std::string& hostFolder) {
  return hostFolder.find('"') == std::string::npos && !HoldsControl(hostFolder, false);
}

std::string Quoted(const std::string& hostFolder) { return "\"" + DoublePercents(hostFolder) + "\""; }

// The game's settings over the user's: each file is one argument, as given.
std::vector<std::string> ConfArguments(const DosBox& dosBox, const GameSettings& game) {
  if (game.conf.empty()) return {};
  switch (LayeringOf(dosBox)) {
    case Layering::kUserConfNamed:
      if (game.userConf.empty()) return {"-conf", game.conf};
      return {"-conf", game.userConf, "-conf", game.conf};
    case Layering::kPrimaryFirst: return {"-conf", game.conf};
    case Layering::kUserConfSwitch: return {"-userconf", "-conf", game.conf};
  }
  return {"-conf", game.conf};
}

}  // namespace

RunnerCommand DosBoxCommand(const DosBox& dosBox, const DosProgram& program, const GameSettings& game) {
  std::optional<std::string> name = DosName(program.fileName);
  if (!name)
    return Refused(
        "DOSBox knows a program only by a DOS name (up to 8 characters, a dot and 3 more); "
        "rename the file");
  if (!Mountable(program.hostFolder))
    return Refused("DOSBox cannot mount a folder whose name holds a double quote or a control character");
  const bool overlay = !game.overlay.empty() && HasOverlay(dosBox);
  if (overlay && !Mountable(game.overlay))
    return Refused("DOSBox cannot mount the save folder " + game.overlay +
                   ": its name holds a double quote or a control character");
  if (std::string why = TailRefusal(program.tail); !why.empty()) return Refused(why);
  // DOSBox ends the command word at a blank or a "/"; anything else right
  // after the name would become part of it.
  std::string tail = program.tail;
  if (!tail.empty() && tail[0] != ' ' && tail[0] != '\t' && tail[0] != '/') tail.insert(0, " ");
  std::vector<std::string> argv{dosBox.program};
  for (const std::string& argument : ConfArguments(dosBox, game)) argv.push_back(argument);
  std::vector<std::string> commands{"mount -u c", "mount c " + Quoted(program.hostFolder)};
  if (overlay) commands.push_back("mount c " + Quoted(game.overlay) + " -t overlay");
  commands.insert(commands.end(), {"c:", DoublePercents(*name + tail), "exit"});
  for (const std::string& command : commands) argv.insert(argv.end(), {"-c", command});
  return {argv, ""};
}

RunnerCommand CustomRunnerCommand(const std::string& runner, const DosProgram& program) {
  std::vector<std::string> argv = batch::SplitWords(runner, false);
  if (argv.empty()) return Refused("TARNDECK_DOS_RUNNER names no program");
  argv.insert(argv.end(), {program.hostFolder, program.fileName, program.tail});
  return {argv, ""};
}

std::string LogPath(const char* xdgStateHome, const char* home) {
  // A relative XDG_STATE_HOME is to be ignored, as the base directory rules say.
  if (xdgStateHome != nullptr && xdgStateHome[0] == '/') return std::string(xdgStateHome) + "/tarndeck/dosbox.log";
  if (home != nullptr && home[0] != '\0') return std::string(home) + "/.local/state/tarndeck/dosbox.log";
  return "";
}

Screen ScreenOf(const char* sdlVideoDriver, const char* display, const char* waylandDisplay) {
  const std::string driver = sdlVideoDriver == nullptr ? "" : sdlVideoDriver;
  if (driver == "caca" || driver == "aalib") return Screen::kTerminal;
  if (!driver.empty()) return Screen::kWindow;
  const bool shown =
      (display != nullptr && display[0] != '\0') || (waylandDisplay != nullptr && waylandDisplay[0] != '\0');
  return shown ? Screen::kWindow : Screen::kNone;
}

std::string NoDisplayRefusal(const std::string& log) {
  return "there is no display for DOSBox's window (DISPLAY and WAYLAND_DISPLAY are not set): play in a graphical "
         "session, or set SDL_VIDEODRIVER (SDL_VIDEODRIVER=caca draws the game in this terminal); DOSBox's messages "
         "go to " +
         (log.empty() ? std::string("the terminal (no HOME or XDG_STATE_HOME for its log)") : log);
}

bool PrepareLog(const std::string& path) {
  if (path.empty()) return false;
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (file < 0) return false;
  close(file);
  return true;
}

std::optional<std::string> DosBoxError(const std::string& messages) {
  static const std::string kMark = "Exit to error: ";
  std::size_t start = 0;
  while (start < messages.size()) {
    std::size_t end = messages.find('\n', start);
    if (end == std::string::npos) end = messages.size();
    std::string line = messages.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind(kMark, 0) == 0) return line.substr(kMark.size());
    start = end + 1;
  }
  return std::nullopt;
}

std::optional<std::string> DosBoxErrorInLog(const std::string& path) {
  // DOSBox writes a few lines of its own; a log swollen by something else
  // is read no further than this.
  constexpr std::size_t kMaxRead = 1 << 20;
  std::error_code error;
  std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  std::string text(static_cast<std::size_t>(std::min<std::uintmax_t>(size, kMaxRead)), '\0');
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(file.gcount()));
  return DosBoxError(text);
}

}  // namespace td::dos_runner
