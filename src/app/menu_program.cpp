// One run of the menu program. The outer start command starts it with the
// hand-off argument (byte 255 and the menu to open) in the program folder:
// as the program tarndeck, or linked into tarn and run in a child of its
// own. It ends after writing TARNDECK.BAT or when the user leaves, and
// without a choice (install::kTerminalGoneStatus) when its terminal goes
// away or tarn dies.
#include "app/menu_program.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "editor/editor_menus.h"
#include "editor/file_editor.h"
#include "install/data_home.h"
#include "install/hand_off.h"
#include "launcher/game_menu.h"
#include "launcher/launcher_menus.h"
#include "platform/dos/dos_disk.h"
#include "platform/dos/file_size_limit.h"
#include "platform/dos/host_folder.h"
#include "platform/interpreter/command_interpreter.h"
#include "platform/interpreter/process_runner.h"
#include "platform/interpreter/screen_hand_off.h"
#include "platform/interpreter/terminal_interpreter_console.h"
#include "platform/machine.h"
#include "platform/memory/host_memory.h"
#include "platform/process/parent_death.h"
#include "platform/process/unwinder_warm_up.h"
#include "platform/terminal/cp437.h"
#include "platform/terminal/terminal_session.h"
#include "platform/terminal/terminal_signals.h"
#include "platform/text/shown_text.h"
#include "platform/text/text.h"
#include "program/startup.h"

namespace {

std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? "" : value;
}

// A start that is refused never takes the terminal: the program's screen is
// written out as plain lines, the way it would stand after the run.
int RefusedRun(td::DosDisk& disk, td::CommandInterpreter& interpreter, const std::string& argument) {
  td::HeadlessDisplay display;
  td::ScriptedKeyboard keyboard;
  td::CountingSpeaker speaker;
  td::HostMemoryReporter memory;
  td::Machine machine(display, keyboard, speaker, memory, disk, interpreter);
  td::RunTarnDeck(machine, argument, {});
  int last = 0;
  for (int row = 1; row <= td::TextScreen::kRows; ++row)
    if (machine.screen.rowText(row).find_first_not_of(' ') != std::string::npos) last = row;
  for (int row = 1; row <= last; ++row) {
    const std::string text = td::text::RightTrimmed(machine.screen.rowText(row));
    // As the screen shows it: each byte as its PC glyph, none raw.
    std::printf("%s\n", td::cp437::TextToUtf8(text).c_str());
  }
  return 0;
}

// A refusal that ends naming a file of the program folder (the menu
// program's working folder) gets the folder too: "... in GRAPHICS.WL6 of
// /home/ann/TD".
std::string InFolder(const std::string& refusal) {
  const std::string file = refusal.substr(refusal.rfind(' ') + 1);
  const std::string folder = td::host_folder::CurrentFolder();
  if (file.empty() || folder.empty() || !td::host_folder::IsOrdinaryFile(td::host_folder::Join(folder, file)))
    return refusal;
  return refusal + " of " + folder;
}

// `tarn play`: the launch is written with no menu and no terminal taken
// (standard input may be closed); a refusal is one line on standard error.
int PlayRun(td::DosDisk& disk, td::CommandInterpreter& interpreter, const std::string& argument) {
  td::HeadlessDisplay display;
  td::ScriptedKeyboard keyboard;
  td::CountingSpeaker speaker;
  td::HostMemoryReporter memory;
  td::Machine machine(display, keyboard, speaker, memory, disk, interpreter);
  std::string refusal;
  td::SubMenus menus;
  menus.play = [&refusal](td::Run& run, const std::string& graphics, const std::string& levels, bool dryRun,
                          std::size_t engine) { refusal = td::PlayFromCommand(run, graphics, levels, dryRun, engine); };
  const int status = td::RunTarnDeck(machine, argument, menus);
  if (status == 0) return 0;
  std::fprintf(stderr, "tarn: %s\n",
               td::ShownName(refusal.empty() ? "the game could not be made ready to play" : InFolder(refusal)).c_str());
  return 1;
}

}  // namespace

namespace td {

int RunMenuProgram(const std::vector<std::string>& arguments) {
  // A hang-up, from the terminal or from the death of tarn, ends the run
  // at its next wait for a key, as the end of the input does.
  td::terminal_signals::WatchHangUp();
  td::parent_death::HangUpWithParent();
  // A save past a file-size limit is reported as a full disk, the old file
  // kept, instead of ending the run in the middle of it.
  td::file_size_limit::WriteErrorsInsteadOfSignal();

  // DOS hands a program its command tail as one text.
  std::string argument;
  for (std::size_t i = 1; i < arguments.size(); ++i) argument += (i > 1 ? " " : "") + arguments[i];

  const std::string folder = td::host_folder::CurrentFolder();
  td::DosDisk disk(td::DosDisk::DrivesFromSetting(std::getenv("TARNDECK_DRIVES")), folder);
  // The program's files are named by bare name in its folder; a folder that
  // lies on no drive would silently put them at the root of C: instead.
  if (!disk.toDosPath(folder)) {
    std::fprintf(stderr, "tarndeck: %s lies on no DOS drive; add one with TARNDECK_DRIVES\n",
                 td::ShownName(folder).c_str());
    return 1;
  }
  // The browser or shell it runs ends with the run too (a viewer in follow
  // mode ignores the hang-up).
  td::HostProcessRunner processes(td::Supervision{false, td::terminal_signals::HungUp});
  td::TerminalInterpreterConsole terminalConsole;

  const std::string normalised = td::NormalisedArgument(argument);
  if (normalised.empty() || normalised[0] != td::install::kHandOffByte) {
    td::CommandInterpreter interpreter(disk, processes, terminalConsole, td::InterpreterSettings::FromEnvironment());
    return RefusedRun(disk, interpreter, argument);
  }

  if (normalised.rfind(td::install::PlayHandOffArgument("", "", ""), 0) == 0) {
    td::CommandInterpreter interpreter(disk, processes, terminalConsole, td::InterpreterSettings::FromEnvironment());
    return PlayRun(disk, interpreter, argument);
  }
  // Hung up already (tarn died before we asked to end with it): the
  // terminal is not even taken.
  if (td::terminal_signals::HungUp()) return td::install::kTerminalGoneStatus;
  // Without a terminal there is no menu to show, and nothing may be drawn
  // into the file or pipe that stands in for one; the outer command sees
  // the failure in the exit status and stops instead of starting us again.
  // The display asks that question itself, of the one terminal description
  // it reads.
  td::TerminalSession session;
  if (!session.active()) {
    const char* term = std::getenv("TERM");
    if (const auto& problem = session.display.problem())
      std::fprintf(stderr, "tarndeck: %s\n", td::ShownName(*problem).c_str());
    else
      std::fprintf(stderr, "tarndeck: cannot take the terminal (TERM=%s)\n", td::ShownName(term ? term : "").c_str());
    return 1;
  }
  // The run ends with an exception: what a static program's first one costs
  // is paid while the user reads the first screen (unwinder_warm_up.h).
  session.setAfterFirstScreen(td::unwinder::WarmUp);
  td::ScreenHandOffConsole console(session.display, terminalConsole);
  td::CommandInterpreter interpreter(disk, processes, console, td::InterpreterSettings::FromEnvironment());
  td::HostMemoryReporter memory;
  td::Machine machine(session.display, session.keyboard, session.speaker, memory, disk, interpreter);
  machine.afterCommand = [&console] { console.finish(); };
  machine.dataFolder = td::install::DataFolder(EnvironmentValue("XDG_DATA_HOME"), EnvironmentValue("HOME"));
  console.setScreen(&machine.screen);
  td::SubMenus menus = td::LauncherMenus();
  td::AddEditorMenus(menus);
  td::AddFileEditor(menus);
  int status = td::RunTarnDeck(machine, argument, menus);
  // A run that ends on a screen it has cleared (the launch scripts clear it
  // for the game or the add-on) leaves the terminal cleared in that colour
  // for what tarn runs next; any other end gives back the screen as it was
  // before the menus.
  if (auto attribute = machine.screen.clearedIn(); status == 0 && attribute && !td::terminal_signals::HungUp()) {
    session.display.suspend();
    session.display.clearSuspendedIn(*attribute);
  }
  session.display.restore();
  // A hang-up after the last wait (while a launch was being written) still
  // means no one is there to play it.
  return td::terminal_signals::HungUp() ? td::install::kTerminalGoneStatus : status;
}

}  // namespace td
