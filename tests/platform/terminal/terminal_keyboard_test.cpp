#include "platform/terminal/terminal_keyboard.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <string_view>
#include <vector>

namespace td {
namespace {

// A keyboard reading from a pipe the test writes into. The waits are long
// bounds only: each returns as soon as its key is there.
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

TEST_F(TerminalKeyboardTest, EndOfInputIsReportedInsteadOfWaitingForever) {
  TerminalKeyboard keyboard(fds_[0]);
  send("k");
  closeWriter();
  EXPECT_EQ(readKeys(keyboard, 1), std::vector<KeyCode>{'k'});
  EXPECT_THROW(keyboard.readKey(), TerminalInputClosed);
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
