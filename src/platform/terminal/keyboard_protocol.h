#pragma once
// Whether the terminal speaks the progressive keyboard protocol, which
// reports Esc (and every other key) unambiguously, so Esc needs no wait. At
// start the program asks for the protocol's flags and, right after, for the
// primary device attributes, which every terminal answers: the attributes
// arriving with no flags before them mean the protocol is absent. The
// answers are taken out of the input; keys typed meanwhile are kept.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace td {

namespace keyboard_protocol {
// What the program sends to ask, and, where the answer was yes, to switch
// the disambiguate mode on (pushed on the terminal's stack) and off again.
constexpr std::string_view kQuery = "\x1b[?u\x1b[c";
constexpr std::string_view kPush = "\x1b[>1u";
constexpr std::string_view kPop = "\x1b[<u";
// The longest the answer is waited for; a terminal nearby answers in well
// under a millisecond, and the wait ends with its answer.
constexpr std::chrono::milliseconds kAnswerLimit{100};
}  // namespace keyboard_protocol

// The terminal's input while the answer is awaited, split into the answers
// and the rest (keys typed before the answer came).
class ProtocolAnswerReader {
 public:
  void feed(std::string_view bytes);
  // Set once the device attributes came: whether the protocol's flags came
  // before them.
  std::optional<bool> answer() const { return answer_; }
  // The bytes that were no answer, and, once the wait is given up, also any
  // answer cut short (the keyboard swallows the rest of it as it comes).
  std::string typed() const { return answer_ ? typed_ : typed_ + held_; }
  // The bytes that were no answer so far, handed out once: while the wait
  // goes on, what may be the start of an answer stays; once `givenUp`, it
  // is handed out too.
  std::string takeTyped(bool givenUp);

 private:
  std::string typed_;
  std::string held_;  // what may be the start of an answer
  bool flagsCame_ = false;
  std::optional<bool> answer_;
};

// Asks the terminal on `outputFd` and reads its answer from `inputFd` (in
// raw mode, so nothing is echoed), at most `limit` long. Answers whether the
// protocol is there; `typed` gets the keys read meanwhile.
bool AskForKeyboardProtocol(int inputFd, int outputFd, std::string& typed,
                            std::chrono::milliseconds limit = keyboard_protocol::kAnswerLimit);
// The same in two halves, so that the program can draw while the terminal
// answers: the question, and the reading of its answer, which feeds `reader`
// what the terminal sends until the answer is complete or `deadline` comes
// (a deadline already past reads only what is there). True once the answer
// is complete.
void SendKeyboardProtocolQuery(int outputFd);
bool ReadKeyboardProtocolAnswer(int inputFd, std::chrono::steady_clock::time_point deadline,
                                ProtocolAnswerReader& reader);

}  // namespace td
