// The interpreter's terminal console reading keys from a pipe, on a
// ManualClock: its waits take no time, keys arrive when the test schedules
// them, and the clock tells how long each wait asked for and how long it
// took.
#include "platform/interpreter/terminal_interpreter_console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/interpreter/interpreter_fixture.h"
#include "platform/terminal/clock.h"
#include "platform/terminal/terminal_signals.h"

namespace td::interpreter_test {
namespace {

using namespace std::chrono_literals;
using Duration = Clock::Duration;

struct Typed {
  Duration at;
  std::string bytes;
};

// A terminal for the console: the typed bytes reach its input at their
// times on the clock; what it writes goes nowhere.
class PipeTerminal {
 public:
  PipeTerminal(ManualClock& clock, const std::vector<Typed>& typed) {
    EXPECT_EQ(pipe(input_), 0);
    output_ = open("/dev/null", O_WRONLY);
    for (const Typed& t : typed) {
      clock.at(t.at, [this, bytes = t.bytes] {
        EXPECT_EQ(write(input_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
      });
    }
  }
  PipeTerminal(const PipeTerminal&) = delete;
  PipeTerminal& operator=(const PipeTerminal&) = delete;
  ~PipeTerminal() {
    for (int fd : {input_[0], input_[1], output_}) close(fd);
  }
  int input() const { return input_[0]; }
  int output() const { return output_; }

 private:
  int input_[2] = {-1, -1};
  int output_ = -1;
};

// In the menu program, which watches hang-ups, a "press a key" after a
// command gets its answer from a hang-up (tarn died, the terminal went):
// no key, as at the end of the input. The watch belongs to the whole
// process, so the case runs in a child of its own.
TEST(TerminalInterpreterConsole, AWatchedHangUpEndsAWaitWithoutATime) {
  constexpr int kAnswered = 3;
  EXPECT_EXIT(
      {
        alarm(5);  // a wait that does not end fails instead of hanging
        terminal_signals::WatchHangUp();
        int input[2];
        if (pipe(input) != 0) std::_Exit(1);
        TerminalInterpreterConsole console(input[0], open("/dev/null", O_WRONLY));
        std::thread hangUp([] {
          sigset_t only;
          sigemptyset(&only);
          sigaddset(&only, SIGHUP);
          pthread_sigmask(SIG_BLOCK, &only, nullptr);  // so it reaches the waiting thread
          std::this_thread::sleep_for(50ms);
          kill(getpid(), SIGHUP);
        });
        const KeyCode key = console.readKey();
        hangUp.join();
        std::_Exit(key == 0 && terminal_signals::HungUp() ? kAnswered : 1);
      },
      ::testing::ExitedWithCode(kAnswered), "");
}

TEST(TerminalInterpreterConsole, AKeyWithinATimeEndsTheWaitWhenItComes) {
  struct Case {
    const char* what;
    std::vector<Typed> typed;
    KeyCode key;  // 0: the time ran out
    Duration answeredAt;
    std::vector<Duration> waits;
  };
  const Case cases[] = {
      {"nothing comes", {}, 0, 300ms, {300ms}},
      {"a key comes", {{100ms, "k"}}, 'k', 100ms, {300ms}},
      {"a lone ESC is Esc after 25 ms of silence", {{100ms, "\x1b"}}, key::kEsc, 125ms, {300ms, 25ms}},
      {"ESC and a letter within 25 ms are Alt and the letter",
       {{100ms, "\x1b"}, {124ms, "x"}},
       key::AltLetter('x'),
       124ms,
       {300ms, 25ms}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    ManualClock clock;
    PipeTerminal terminal(clock, test.typed);
    TerminalInterpreterConsole console(terminal.input(), terminal.output(), clock);
    EXPECT_EQ(console.readKeyWithin(300), test.key);
    EXPECT_EQ(clock.elapsed(), test.answeredAt);
    EXPECT_EQ(clock.waits, test.waits);
  }
}

TEST(TerminalInterpreterConsole, ChoiceWaitsExactlyItsSecondsForAKey) {
  struct Case {
    const char* what;
    std::string line;
    std::vector<Typed> typed;
    int errorLevel;
    Duration answeredAt;
    std::vector<Duration> waits;
  };
  const std::string ab = "choice /c:ab /t:b,5 /n";
  const std::string endScreen = "choice /c\x1b /t:\x1b,7 /n ";  // an add-on's end screen of 7 s
  const Case cases[] = {
      {"no key: the default after 5 s", ab, {}, 2, 5s, {5s}},
      {"a choice before the time ends it", ab, {{2s, "a"}}, 1, 2s, {5s}},
      {"a key that is no choice leaves the time running", ab, {{2s, "x"}}, 2, 5s, {5s, 3s}},
      {"the end screen left alone", endScreen, {}, 1, 7s, {7s}},
      {"the end screen left with Esc", endScreen, {{2s, "\x1b"}}, 1, 2s + 25ms, {7s, 25ms}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    InterpreterFixture fixture;  // the disk
    PipeTerminal terminal(fixture.clock, test.typed);
    TerminalInterpreterConsole console(terminal.input(), terminal.output(), fixture.clock);
    CommandInterpreter interpreter(fixture.disk(), fixture.runner, console, InterpreterSettings{}, fixture.clock);

    interpreter.runLine(test.line);

    EXPECT_EQ(interpreter.errorLevel(), test.errorLevel);
    EXPECT_EQ(fixture.clock.elapsed(), test.answeredAt);
    EXPECT_EQ(fixture.clock.waits, test.waits);
  }
}

}  // namespace
}  // namespace td::interpreter_test
