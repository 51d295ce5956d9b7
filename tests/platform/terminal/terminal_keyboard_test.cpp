#include "platform/terminal/terminal_keyboard.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/terminal/clock.h"
#include "platform/terminal/terminal_signals.h"

namespace td {
namespace {

using namespace std::chrono_literals;

// A keyboard reading from a pipe the test writes into. On the host clock the
// waits are long bounds only: each returns as soon as its key is there. On a
// ManualClock they take no time, and the test sees how long they asked for.
class TerminalKeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(pipe(fds_), 0); }
  void TearDown() override {
    closeWriter();
    close(fds_[0]);
  }
  void send(std::string_view bytes) {
    ASSERT_EQ(write(fds_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void closeWriter() {
    if (fds_[1] >= 0) close(fds_[1]);
    fds_[1] = -1;
  }
  std::vector<KeyCode> readKeys(TerminalKeyboard& keyboard, int count) {
    std::vector<KeyCode> keys;
    for (int i = 0; i < count; ++i) {
      if (!keyboard.waitForKey(5000)) break;
      keys.push_back(keyboard.readKey());
    }
    return keys;
  }
  int fds_[2] = {-1, -1};
};

TEST_F(TerminalKeyboardTest, DecodesKeysAndTakesALoneEscapeAfterSilence) {
  TerminalKeyboard keyboard(fds_[0]);
  send("\x1b[Aq\xC3\xA9\x1b");
  EXPECT_EQ(readKeys(keyboard, 4), (std::vector<KeyCode>{key::kUp, 'q', 0x82, key::kEsc}));
}

// The terminal in raw mode sends Ctrl-C as a byte; the menus take it as Esc,
// whether it comes alone or among other keys.
TEST_F(TerminalKeyboardTest, ControlCReadsAsEsc) {
  TerminalKeyboard keyboard(fds_[0]);
  send(
      "\x03"
      "a\x03\x1b[B\x03");
  EXPECT_EQ(readKeys(keyboard, 5), (std::vector<KeyCode>{key::kEsc, 'a', key::kEsc, key::kDown, key::kEsc}));
}

// While the terminal's answer to the keyboard protocol's question is still
// on its way, a look that must not wait (the start's drop of keys typed
// before it) leaves the input to the answer's reader: the rest of the
// answer is not read as keys and dropped, and a later look that may wait
// finds it where the terminal put it.
TEST_F(TerminalKeyboardTest, ALookThatMustNotWaitLeavesAnAnswerOnItsWayToItsReader) {
  TerminalKeyboard keyboard(fds_[0]);
  const std::string answer = "\x1b[?62;22c";
  std::vector<bool> looks;
  keyboard.setBeforeRead([&](bool mayWait) {
    looks.push_back(mayWait);
    if (!mayWait) return false;
    // The answer's reader takes the answer alone: a key typed after it
    // stays for the keyboard.
    std::string rest(answer.size(), '\0');
    EXPECT_EQ(read(fds_[0], rest.data(), rest.size()), static_cast<ssize_t>(answer.size()));
    EXPECT_EQ(rest, answer);
    return true;
  });
  send(answer);
  EXPECT_FALSE(keyboard.keyWaiting());
  send("x");
  EXPECT_EQ(readKeys(keyboard, 1), (std::vector<KeyCode>{'x'}));
  EXPECT_EQ(looks, (std::vector<bool>{false, true}));
}

TEST_F(TerminalKeyboardTest, WaitingKeepsTheKeyInTheBuffer) {
  TerminalKeyboard keyboard(fds_[0]);
  EXPECT_FALSE(keyboard.keyWaiting());
  EXPECT_FALSE(keyboard.waitForKey(0));
  send("x");
  ASSERT_TRUE(keyboard.waitForKey(5000));
  EXPECT_TRUE(keyboard.keyWaiting());
  EXPECT_EQ(keyboard.readKey(), 'x');
  EXPECT_FALSE(keyboard.keyWaiting());
}

TEST_F(TerminalKeyboardTest, ALoneEscapeIsTheEscKeyAfterExactly25MillisecondsOfSilence) {
  struct Case {
    const char* what;
    std::optional<Clock::Duration> letterAfter;  // 'x' typed this long after the ESC
    std::vector<KeyCode> keys;
    Clock::Duration firstKeyAt;  // when the first key was decided
  };
  const Case cases[] = {
      {"nothing follows", std::nullopt, {key::kEsc}, 25ms},
      {"a letter soon after", 10ms, {key::AltLetter('x')}, 10ms},
      {"a letter just in time", 24ms, {key::AltLetter('x')}, 24ms},
      {"a letter after the silence", 25ms, {key::kEsc, 'x'}, 25ms},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    ManualClock clock;
    TerminalKeyboard keyboard(fds_[0], clock);
    send("\x1b");
    if (test.letterAfter) clock.at(*test.letterAfter, [this] { send("x"); });

    std::vector<KeyCode> keys{keyboard.readKey()};
    const Clock::Duration firstKeyAt = clock.elapsed();
    while (keyboard.waitForKey(1000)) keys.push_back(keyboard.readKey());

    EXPECT_EQ(keys, test.keys);
    EXPECT_EQ(firstKeyAt, test.firstKeyAt);
    ASSERT_FALSE(clock.waits.empty());
    EXPECT_EQ(clock.waits.front(), 25ms);  // the wait behind the held-back ESC
  }
}

// On a terminal that reports keys, Esc is decided the moment it comes.
TEST_F(TerminalKeyboardTest, AReportedEscIsTheKeyWithoutWaiting) {
  ManualClock clock;
  TerminalKeyboard keyboard(fds_[0], clock);
  send("\x1b[27u");
  EXPECT_EQ(keyboard.readKey(), key::kEsc);
  EXPECT_EQ(clock.elapsed(), 0ms);
  EXPECT_TRUE(clock.waits.empty());
}

// A key-only reader never meets a mouse event: the events are dropped unless
// they are wanted, and then come in their place among the keys.
TEST_F(TerminalKeyboardTest, MouseEventsComeOnlyWhenWanted) {
  TerminalKeyboard keyboard(fds_[0]);
  keyboard.setMouseArea([] { return MouseArea{1, 2, 25}; });
  send("a\x1b[<0;5;5Mb");
  EXPECT_EQ(readKeys(keyboard, 2), (std::vector<KeyCode>{'a', 'b'}));
  EXPECT_FALSE(keyboard.keyWaiting());

  {
    MouseEventsWanted wanted(keyboard);
    send("c\x1b[<0;5;5M\x1b[<65;82;26md");
    EXPECT_EQ(readKeys(keyboard, 4), (std::vector<KeyCode>{'c', key::kMouse, key::kMouse, 'd'}));
    EXPECT_EQ(keyboard.lastMouse(), (MouseEvent{MouseEvent::Kind::kWheelDown, MouseEvent::Button::kNone, 25, 80}));
    send("\x1b[<2;3;2M");
    EXPECT_EQ(readKeys(keyboard, 1), std::vector<KeyCode>{key::kMouse});
    EXPECT_EQ(keyboard.lastMouse(), (MouseEvent{MouseEvent::Kind::kPress, MouseEvent::Button::kRight, 1, 1}));
  }
  EXPECT_FALSE(keyboard.mouseWanted());
  send("\x1b[<0;5;5Me");
  EXPECT_EQ(readKeys(keyboard, 1), std::vector<KeyCode>{'e'});
}

// Events taken in while they were wanted but read after the reader stopped
// wanting them (clicks typed ahead of a menu's answer) reach no key-only
// reader either.
TEST_F(TerminalKeyboardTest, MouseEventsLeftInTheBufferAreDroppedOnceNoLongerWanted) {
  TerminalKeyboard keyboard(fds_[0]);
  keyboard.setMouseArea([] { return MouseArea{1, 1, 25}; });
  {
    MouseEventsWanted wanted(keyboard);
    send("a\x1b[<0;5;5M\x1b[<0;6;6Mb");
    EXPECT_EQ(readKeys(keyboard, 1), std::vector<KeyCode>{'a'});
    EXPECT_TRUE(keyboard.waitForKey(0));
  }
  EXPECT_EQ(readKeys(keyboard, 1), std::vector<KeyCode>{'b'});
  EXPECT_FALSE(keyboard.keyWaiting());
}

// Ctrl-Z, as a byte or as a key report, goes to the stop handler and is
// never read as a key.
TEST_F(TerminalKeyboardTest, ControlZGoesToTheStopHandler) {
  TerminalKeyboard keyboard(fds_[0]);
  int stops = 0;
  keyboard.setStopHandler([&] { ++stops; });
  send(
      "a\x1a"
      "b\x1b[122;5u"
      "c");
  EXPECT_EQ(readKeys(keyboard, 3), (std::vector<KeyCode>{'a', 'b', 'c'}));
  EXPECT_EQ(stops, 2);
  EXPECT_FALSE(keyboard.keyWaiting());
}

TEST(ScriptedKeyboardMouse, ScriptedMouseEventsAreTypedInTurnAndDroppedUnlessWanted) {
  const MouseEvent click{MouseEvent::Kind::kPress, MouseEvent::Button::kLeft, 7, 12};
  const MouseEvent wheel{MouseEvent::Kind::kWheelUp, MouseEvent::Button::kNone, 8, 1};
  ScriptedKeyboard keys;
  keys.push('a');
  keys.pushMouse(click);
  keys.push('b');
  keys.pushMouse(wheel);
  keys.pushMouse(click);
  EXPECT_EQ(keys.readKey(), 'a');
  EXPECT_EQ(keys.readKey(), 'b');  // the click was dropped
  keys.setMouseWanted(true);
  EXPECT_EQ(keys.readKey(), key::kMouse);
  EXPECT_EQ(keys.lastMouse(), wheel);
  EXPECT_EQ(keys.readKey(), key::kMouse);
  EXPECT_EQ(keys.lastMouse(), click);
  EXPECT_THROW(keys.readKey(), KeysExhausted);
}

TEST_F(TerminalKeyboardTest, AWaitForAKeyAsksForItsTimeAndAKeyEndsItEarly) {
  ManualClock clock;
  TerminalKeyboard keyboard(fds_[0], clock);
  EXPECT_FALSE(keyboard.waitForKey(300));
  EXPECT_EQ(clock.elapsed(), 300ms);

  clock.at(120ms, [this] { send("k"); });
  EXPECT_TRUE(keyboard.waitForKey(300));
  EXPECT_EQ(clock.elapsed(), 420ms);

  EXPECT_TRUE(keyboard.keyWaiting());
  EXPECT_EQ(keyboard.readKey(), 'k');
  EXPECT_FALSE(keyboard.keyWaiting());
  EXPECT_EQ(clock.elapsed(), 420ms);  // looking at the buffer takes no time
  EXPECT_EQ(clock.waits, (std::vector<Clock::Duration>{300ms, 300ms}));
}

TEST_F(TerminalKeyboardTest, EndOfInputIsReportedInsteadOfWaitingForever) {
  TerminalKeyboard keyboard(fds_[0]);
  send("k");
  closeWriter();
  EXPECT_EQ(readKeys(keyboard, 1), std::vector<KeyCode>{'k'});
  EXPECT_THROW(keyboard.readKey(), TerminalInputClosed);
}

// The watch and its note belong to the whole process, so each case runs in
// a child of its own; without the watch the SIGHUP would end the child.
TEST_F(TerminalKeyboardTest, AWatchedHangUpEndsTheInputEvenWithKeysTyped) {
  enum class When { kBeforeTheWait, kDuringTheWait };
  struct Case {
    const char* what;
    When when;
    bool startedIgnoring;  // as under nohup
  };
  const Case cases[] = {
      {"hang-up after a key was typed", When::kBeforeTheWait, false},
      {"hang-up while the wait sleeps", When::kDuringTheWait, false},
      {"hang-up under nohup", When::kDuringTheWait, true},
  };
  constexpr int kEnded = 3;
  constexpr int kGotAKey = 4;
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    EXPECT_EXIT(
        {
          alarm(5);  // a wait that does not end fails the case instead of hanging
          if (test.startedIgnoring) signal(SIGHUP, SIG_IGN);
          terminal_signals::WatchHangUp();
          TerminalKeyboard keyboard(fds_[0]);
          std::thread sender;
          if (test.when == When::kBeforeTheWait) {
            send("k");
            if (!keyboard.waitForKey(5000)) std::_Exit(1);
            raise(SIGHUP);
          } else {
            sender = std::thread([] {
              std::this_thread::sleep_for(50ms);
              kill(getpid(), SIGHUP);
            });
          }
          int status = kGotAKey;
          try {
            keyboard.readKey();
          } catch (const TerminalInputClosed&) {
            status = terminal_signals::HungUp() ? kEnded : 1;
          }
          if (sender.joinable()) sender.join();
          std::_Exit(status);
        },
        ::testing::ExitedWithCode(kEnded), "");
  }
}

TEST_F(TerminalKeyboardTest, AResizeCallsTheHandlerFromTheWait) {
  TerminalKeyboard keyboard(fds_[0]);
  int resizes = 0;
  keyboard.setResizeHandler([&] { ++resizes; });
  raise(SIGWINCH);
  EXPECT_EQ(resizes, 0);  // never from inside the signal handler
  send("k");
  EXPECT_EQ(readKeys(keyboard, 1), std::vector<KeyCode>{'k'});
  EXPECT_GE(resizes, 1);
}

}  // namespace
}  // namespace td
