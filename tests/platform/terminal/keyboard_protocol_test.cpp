/*
 * Checks that the reply to the keyboard protocol query is picked out of terminal input without
 * losing the keys typed around it. One table feeds ProtocolAnswerReader directly, and the fixture
 * tests run the calls that read a descriptor, with two pipes as the terminal. The device
 * attributes reply (ESC [ ? ... c) settles the answer: true if a flags reply (ESC [ ? ... u) came
 * before it, false if not. The reader keeps its state between looks, so a later read can finish a
 * reply that was cut in two.
 */
#include "platform/terminal/keyboard_protocol.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace td {
namespace {

using namespace std::chrono_literals;

TEST(ProtocolAnswerReader, TellsTheAnswerAndKeepsTheKeysTypedMeanwhile) {
  struct Case {
    std::vector<std::string> pieces;
    std::optional<bool> answer;
    std::string typed;
  };
  // Replies are taken out and the rest is kept in order. Once the attributes have come the search
  // is over, which is why the second ESC [ ? 1 u of the long row stays in typed.
  const Case cases[] = {
      {{"\x1b[?1u\x1b[?62;22c"}, true, ""},
      {{"\x1b[?0u\x1b[?1;2c"}, true, ""},
      {{"\x1b[?1;2c"}, false, ""},
      {{"\x1b[?6c"}, false, ""},
      {{"\x1b[?1", "u\x1b", "[?6", "2c"}, true, ""},
      {{"ab\x1b[A\x1b[?1uc\x1b[?1;2cd\x1b[?1u"}, true, "ab\x1b[Acd\x1b[?1u"},
      {{"q\x1b"}, std::nullopt, "q\x1b"},        // given up: the lone ESC is a key
      {{"\x1b[?1u"}, std::nullopt, ""},          // flags without attributes: not yet an answer
      {{"\x1b[?12"}, std::nullopt, "\x1b[?12"},  // cut short
      {{"\x1b[?1x\x1b[?1;2c"}, false, "\x1b[?1x"},
      {{"\x1b\x1b[?1;2c"}, false, "\x1b"},
  };
  for (const Case& test : cases) {
    ProtocolAnswerReader reader;
    for (const std::string& piece : test.pieces) reader.feed(piece);
    EXPECT_EQ(reader.answer(), test.answer) << test.pieces.front();
    EXPECT_EQ(reader.typed(), test.typed) << test.pieces.front();
  }
}

// A terminal on two pipes: what the program asks is read back, and the
// answer (if any) written to the program's input.
class AskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(pipe(toProgram_), 0);
    ASSERT_EQ(pipe(fromProgram_), 0);
  }
  void TearDown() override {
    for (int fd : {toProgram_[0], toProgram_[1], fromProgram_[0], fromProgram_[1]}) close(fd);
  }
  void answer(const std::string& bytes) {
    ASSERT_EQ(write(toProgram_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  std::string asked() {
    char buffer[64];
    ssize_t n = read(fromProgram_[0], buffer, sizeof buffer);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : "";
  }
  // The program reads toProgram_[0] and writes fromProgram_[1]; the test holds the opposite ends.
  int toProgram_[2] = {-1, -1};
  int fromProgram_[2] = {-1, -1};
};

TEST_F(AskTest, ATerminalThatAnswersEndsTheWaitAtOnce) {
  answer("x\x1b[?1u\x1b[?62c");
  std::string typed;
  auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(AskForKeyboardProtocol(toProgram_[0], fromProgram_[1], typed, 5000ms));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1000ms);
  EXPECT_EQ(typed, "x");
  EXPECT_EQ(asked(), std::string(keyboard_protocol::kQuery));
}

TEST_F(AskTest, OnlyDeviceAttributesMeanNoProtocol) {
  answer("\x1b[?1;2c");
  // Filled beforehand to show that the call replaces the text and does not add to it.
  std::string typed = "left over";
  EXPECT_FALSE(AskForKeyboardProtocol(toProgram_[0], fromProgram_[1], typed, 5000ms));
  EXPECT_EQ(typed, "");
}

TEST_F(AskTest, ASilentTerminalIsGivenUpOnAtTheLimit) {
  std::string typed;
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(AskForKeyboardProtocol(toProgram_[0], fromProgram_[1], typed, 50ms));
  auto took = std::chrono::steady_clock::now() - start;
  EXPECT_GE(took, 50ms);
  EXPECT_LT(took, 2000ms);
}

// A look at a deadline already past takes what has come, hands out the keys
// typed and keeps what may be the start of the answer for the next look.
TEST_F(AskTest, ALookThatMustNotWaitKeepsAnAnswerCutShort) {
  ProtocolAnswerReader reader;
  const auto past = std::chrono::steady_clock::now() - 1s;
  EXPECT_FALSE(ReadKeyboardProtocolAnswer(toProgram_[0], past, reader));
  answer("x\x1b[?1u\x1b[?6");
  EXPECT_FALSE(ReadKeyboardProtocolAnswer(toProgram_[0], past, reader));
  // Only x is handed out; ESC [ ? 6 is held back, and the 2c written next completes it.
  EXPECT_EQ(reader.takeTyped(false), "x");
  EXPECT_EQ(reader.takeTyped(false), "");
  answer("2cy");
  EXPECT_TRUE(ReadKeyboardProtocolAnswer(toProgram_[0], std::chrono::steady_clock::now() + 5s, reader));
  EXPECT_EQ(reader.answer(), std::optional<bool>(true));
  EXPECT_EQ(reader.takeTyped(true), "y");

  ProtocolAnswerReader givenUp;
  answer("\x1b[?1");
  EXPECT_FALSE(ReadKeyboardProtocolAnswer(toProgram_[0], past, givenUp));
  // Passing true gives up on the reply, so its beginning comes out as typed keys.
  EXPECT_EQ(givenUp.takeTyped(true), "\x1b[?1");
}

}  // namespace
}  // namespace td
