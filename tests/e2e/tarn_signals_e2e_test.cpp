// tarn and the signals around its terminal, with the real binaries in a
// pseudo-terminal, tarn typed at an interactive shell with job control (or
// run by `sh -c` typed there): leaving TarnDeck ends tarn, never as a job
// stopped by SIGTTOU; Ctrl-Z and fg in the menus; SIGTERM and SIGINT sent to
// tarn during a game; the terminal's modes after a menu program killed
// outright.
#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "e2e/folder_snapshot.h"
#include "e2e/pty_keys.h"
#include "e2e/pty_terminal.h"
#include "support/syscall_faults.h"
#include "support/temp_folder.h"

namespace td::test {
namespace {

constexpr int kLightGrey = 7;  // the demo's highlight is black on light grey
const std::string kMainTitle = "TarnDeck demo shelf";
const std::string kWolfTitle = "Wolfenstein 3-D (registered v1.4)";
const std::string kWaiting = "Press Enter to quit the game.";
const std::string kPrompt = "ready> ";

// How the shell starts tarn: typed as a command (a job of its own), or
// through `sh -c` (in the group of that sh, which waits for it).
enum class Starter { kTyped, kThroughShCommand };

struct Start {
  Starter starter;
  bool termSet;
};

std::string NameOf(const Start& start) {
  return std::string(start.starter == Starter::kTyped ? "Typed" : "ThroughShCommand") +
         (start.termSet ? "WithTerm" : "WithoutTerm");
}

// What gtest prints for a parameter (else its bytes, padding included).
void PrintTo(const Start& start, std::ostream* out) { *out << NameOf(start); }

// The processes of the terminal's session running `name` (tarn, the menu
// program "tarndeck", the game "wolf3d"), not counting ended ones.
std::vector<pid_t> Named(const PtyTerminal& term, const std::string& name) {
  std::vector<pid_t> found;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", ignored)) {
    const std::string id = entry.path().filename().string();
    if (id.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t pid = std::stoi(id);
    std::ifstream comm("/proc/" + id + "/comm");
    std::string command;
    if (getsid(pid) == term.pid() && std::getline(comm, command) && command == name &&
        PtyTerminal::processState(pid) != 'Z')
      found.push_back(pid);
  }
  return found;
}

// "tarn 123 T; tarndeck 124 S; " for a message.
std::string States(const PtyTerminal& term) {
  std::string states;
  for (const char* name : {"tarn", "tarndeck", "wolf3d"})
    for (const pid_t pid : Named(term, name))
      states += std::string(name) + " " + std::to_string(pid) + " " + PtyTerminal::processState(pid) + "; ";
  return states;
}

::testing::AssertionResult NoneLeft(const PtyTerminal& term, const std::string& name) {
  for (int waited = 0; !Named(term, name).empty(); waited += 10) {
    if (waited >= 8000) return ::testing::AssertionFailure() << name << " still runs: " << States(term);
    usleep(10000);
  }
  return ::testing::AssertionSuccess();
}

// tarn's end as the shell reports it; when it does not come, the state
// tarn was left in (T: stopped).
::testing::AssertionResult EndedWith(PtyTerminal& term, int status) {
  const std::string line = "tarn ended " + std::to_string(status);
  if (term.waitForText(line, 8000)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "no \"" << line << "\": " << States(term) << "\n" << term.dump();
}

// In colour, or in reverse video on a terminal without colours (TERM unset).
bool Lit(const PtyTerminal& term, int row) {
  const PtyCell cell = term.cell(row, 4);
  return cell.background == kLightGrey || cell.reverse;
}

// A menu under `heading` with the highlight on `litRow` alone.
::testing::AssertionResult MenuShown(PtyTerminal& term, const std::string& heading, int litRow) {
  return term.waitFor(
      [&] {
        if (term.trimmedRow(1).find(heading) == std::string::npos) return false;
        for (int row = 5; row <= 23; ++row)
          if (Lit(term, row) != (row == litRow)) return false;
        return true;
      },
      "\"" + heading + "\" with the highlight on row " + std::to_string(litRow));
}

::testing::AssertionResult Down(PtyTerminal& term, const std::string& heading, int toRow) {
  term.sendKeys(pty_key::kDown);
  return MenuShown(term, heading, toRow);
}

class TarnSignalsE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(folder.at("home"));
    auto maker = open({BuiltProgram("tarn"), "--make-demo", folder.at("demo")}, true);
    ASSERT_EQ(maker->waitForExit(), std::optional<int>(0)) << maker->dump();
  }

  std::string wolfFolder() const { return folder.at("demo/GAMES/WOLF3D"); }
  // The shell line that starts tarn (after `prefix`, a program that runs
  // it) and says how it ended once it has: "tarn ended N".
  std::string tarnCommand() const { return "'" + BuiltProgram("tarn") + "' '" + folder.at("demo/TARNDECK") + "'"; }
  std::string tarnLine(const Start& start, const std::string& prefix = "") const {
    const std::string tarn = prefix + tarnCommand();
    if (start.starter == Starter::kTyped) return tarn + "; echo tarn ended $?";
    return "/bin/sh -c \"" + tarn + "; echo tarn ended \\$?\"";
  }

  // `command` in a pseudo-terminal, TERM unset when asked (env -u, so that
  // it is not even set empty).
  std::unique_ptr<PtyTerminal> open(std::vector<std::string> command, bool termSet, bool keyboardProtocol = false) {
    PtyOptions options;
    options.argv = std::move(command);
    if (!termSet) options.argv.insert(options.argv.begin(), {"/usr/bin/env", "-u", "TERM"});
    options.workingDirectory = folder.path();
    options.keyboardProtocol = keyboardProtocol;
    options.unset = {"NO_COLOR",
                     "TARNDECK_DRIVES",
                     "TARNDECK_HOME",
                     "TARNDECK_PROGRAM",
                     "TARNDECK_SHELL",
                     "TARNDECK_DOS_RUNNER",
                     "TARNDECK_PARENT_PID",
                     "TARNDECK_DEMO_NOWAIT",
                     "ENV",
                     "BASH_ENV",
                     "TARNDECK_MOUSE"};
    options.environment = {{"HOME", folder.at("home")}, {"PS1", kPrompt}};
    return std::make_unique<PtyTerminal>(options);
  }

  // An interactive bash with job control and nothing of a user's set-up,
  // given `line` at its prompt.
  std::unique_ptr<PtyTerminal> shellRunning(const std::string& line, bool termSet, bool keyboardProtocol = false) {
    auto term = open({"/bin/bash", "--norc", "--noprofile", "-i"}, termSet, keyboardProtocol);
    EXPECT_TRUE(term->waitForText(kPrompt));
    term->sendKeys(Entered(line));
    return term;
  }

  // From the main menu to the Wolfenstein game's "Play the game": answers
  // the game folder as it was before.
  Snapshot playWolf(PtyTerminal& term) const {
    EXPECT_TRUE(MenuShown(term, kMainTitle, 5));
    term.sendKeys(pty_key::kEnter);
    EXPECT_TRUE(MenuLitOn(term, kWolfTitle, {"Graphics", "Levels", "Play the game"}, "Graphics"));
    EXPECT_TRUE(MoveToEntry(term, "Play the game"));
    Snapshot before = TakeSnapshot(wolfFolder());
    term.sendKeys(pty_key::kEnter);
    EXPECT_TRUE(term.waitForText(kWaiting));
    return before;
  }

  TempFolder folder;
};

// Leaving TarnDeck from its main menu ends tarn, however it was started and
// whether TERM is set or not; many times over, as what stopped tarn was a
// race that came in some runs only.
class LeavingTarnDeck : public TarnSignalsE2e, public ::testing::WithParamInterface<Start> {};

TEST_P(LeavingTarnDeck, EndsTarnEveryTime) {
  constexpr int kRuns = 20;
  for (int run = 1; run <= kRuns; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    auto term = shellRunning(tarnLine(GetParam()), GetParam().termSet);
    ASSERT_TRUE(MenuShown(*term, kMainTitle, 5));
    term->sendKeys(pty_key::kEsc);
    ASSERT_TRUE(EndedWith(*term, 0));
    EXPECT_TRUE(Named(*term, "tarn").empty()) << States(*term);
  }
}

// The race's losing order made sure of: tarn is slowed at the call that
// puts the menu program in its process group, so the menu program has
// taken the terminal before tarn itself hands it over.
TEST_P(LeavingTarnDeck, EndsTarnWhenTheMenuProgramTookTheTerminalFirst) {
  if (!CanInjectFaults()) GTEST_SKIP() << "strace cannot trace here";
  std::string slowed;
  for (const std::string& word :
       UnderStrace({"-qq", "-o", "/dev/null", "-e", "trace=setpgid", "-e", "inject=setpgid:delay_enter=200000"}, {}))
    slowed += "'" + word + "' ";
  auto term = shellRunning(tarnLine(GetParam(), slowed), GetParam().termSet);
  ASSERT_TRUE(MenuShown(*term, kMainTitle, 5));
  term->sendKeys(pty_key::kEsc);
  ASSERT_TRUE(EndedWith(*term, 0));
}

INSTANTIATE_TEST_SUITE_P(E2e, LeavingTarnDeck,
                         ::testing::Values(Start{Starter::kTyped, true}, Start{Starter::kTyped, false},
                                           Start{Starter::kThroughShCommand, true},
                                           Start{Starter::kThroughShCommand, false}),
                         [](const auto& info) { return NameOf(info.param); });

// Ctrl-Z in the menus stops tarn as the shell's job, with the shell's
// prompt back; fg brings the menu back as it was, and it answers keys.
TEST_F(TarnSignalsE2e, ControlZAndFgBringTheMenuBack) {
  for (const bool termSet : {true, false}) {
    SCOPED_TRACE(termSet ? "TERM set" : "TERM unset");
    auto term = shellRunning(tarnLine({Starter::kTyped, termSet}), termSet);
    ASSERT_TRUE(MenuShown(*term, kMainTitle, 5));
    ASSERT_TRUE(Down(*term, kMainTitle, 6));
    const std::vector<pid_t> tarns = Named(*term, "tarn");
    ASSERT_EQ(tarns.size(), 1u) << States(*term);

    term->sendKeys(pty_key::kCtrlZ);
    ASSERT_TRUE(term->waitFor([&] { return PtyTerminal::processState(tarns[0]) == 'T'; }, "tarn stopped"));
    ASSERT_TRUE(term->waitForText("Stopped")) << States(*term);

    term->sendKeys(Entered("fg"));
    ASSERT_TRUE(MenuShown(*term, kMainTitle, 6)) << States(*term);
    EXPECT_TRUE(Down(*term, kMainTitle, 7)) << States(*term);
    term->sendKeys(pty_key::kEsc);
    // The shell went on with the line once tarn had stopped; $? is now fg's.
    EXPECT_TRUE(NoneLeft(*term, "tarn"));
    term->sendKeys(Entered("echo fg ended $?"));
    EXPECT_TRUE(term->waitForText("fg ended 0")) << States(*term);
  }
}

// SIGTERM (a logout, a shutdown) or SIGINT sent to tarn while a game runs:
// as for a hang-up, the game is ended and its files put back, the flag is
// MENUFLAG.TRN again, and tarn ends by that signal, which its shell sees.
TEST_F(TarnSignalsE2e, SigtermOrSigintDuringAGameEndItAndPutTheFilesBack) {
  for (const int signalNumber : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(strsignal(signalNumber));
    auto term = shellRunning(tarnCommand(), true);
    const Snapshot before = playWolf(*term);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(TakeSnapshot(wolfFolder()).count("vswap.org"));
    const std::vector<pid_t> tarns = Named(*term, "tarn");
    ASSERT_EQ(tarns.size(), 1u) << States(*term);

    kill(tarns[0], signalNumber);

    // Asked after tarn's end, as a shell stops a line whose command was
    // ended by SIGINT.
    ASSERT_TRUE(NoneLeft(*term, "tarn"));
    term->sendKeys(Entered("echo tarn ended $?"));
    ASSERT_TRUE(EndedWith(*term, 128 + signalNumber));
    EXPECT_TRUE(term->screenHolds("tarn: ended by signal " + std::to_string(signalNumber) + "; stopped."));
    EXPECT_TRUE(NoneLeft(*term, "wolf3d"));
    EXPECT_EQ(TakeSnapshot(wolfFolder()), before);
    EXPECT_TRUE(folder.exists("demo/TARNDECK/MENUFLAG.TRN"));
    EXPECT_FALSE(folder.exists("demo/TARNDECK/MENUFLAG.WL6"));
    EXPECT_FALSE(folder.exists("demo/TARNDECK/TARNDECK.JNL"));
  }
}

// A menu program killed outright (SIGKILL) had no chance to switch off what
// it held: tarn switches off the mouse reports and pops the keyboard
// protocol's mode on the screen it was pushed on, shows the cursor and
// leaves the alternate screen, on a terminal that speaks the protocol and
// on one described by no TERM.
TEST_F(TarnSignalsE2e, AKilledMenuProgramLeavesNoModeOn) {
  for (const bool protocol : {true, false}) {
    SCOPED_TRACE(protocol ? "keyboard protocol, TERM set" : "no keyboard protocol, TERM unset");
    auto term = shellRunning(tarnLine({Starter::kTyped, protocol}), protocol, protocol);
    ASSERT_TRUE(MenuShown(*term, kMainTitle, 5));
    // They go on once the terminal's answer to the protocol's question is in.
    ASSERT_TRUE(term->waitFor(
        [&] { return term->mouseReports() != 0 && term->keyboardModes(true).size() == (protocol ? 1u : 0u); },
        "mouse reports on and the keyboard mode pushed where the terminal has it"));
    const std::vector<pid_t> menus = Named(*term, "tarndeck");
    ASSERT_EQ(menus.size(), 1u) << States(*term);

    kill(menus[0], SIGKILL);

    ASSERT_TRUE(EndedWith(*term, 1));
    EXPECT_TRUE(term->screenHolds("tarn: the menu program was ended by signal 9; stopping"));
    EXPECT_EQ(term->mouseReports(), 0);
    EXPECT_EQ(term->keyboardModes(true), std::vector<int>{});
    EXPECT_EQ(term->keyboardModes(false), std::vector<int>{});
    EXPECT_FALSE(term->alternateScreen());
    EXPECT_TRUE(term->cursorVisible());
    // A description's delays are not text (vt100's attributes off holds one).
    EXPECT_EQ(term->rawOutput().find("$<"), std::string::npos);
  }
}

// The menu program ended by SIGTERM gives the terminal back itself, as its
// description says: on one without TERM (vt100's description, whose
// attributes-off holds a delay) the delay is no text on the screen either.
TEST_F(TarnSignalsE2e, AMenuProgramEndedBySigtermWithoutTermWritesNoDelayAsText) {
  auto term = shellRunning(tarnLine({Starter::kTyped, false}), false);
  ASSERT_TRUE(MenuShown(*term, kMainTitle, 5));
  const std::vector<pid_t> menus = Named(*term, "tarndeck");
  ASSERT_EQ(menus.size(), 1u) << States(*term);

  kill(menus[0], SIGTERM);

  ASSERT_TRUE(EndedWith(*term, 1));
  EXPECT_TRUE(term->screenHolds("tarn: the menu program was ended by signal 15; stopping"));
  EXPECT_EQ(term->mouseReports(), 0);
  EXPECT_EQ(term->rawOutput().find("$<"), std::string::npos);
}

}  // namespace
}  // namespace td::test
