/*
 * Finds out whether the terminal has the keyboard protocol while keeping whatever is typed in the
 * meantime. The query goes out first; then each chunk read from the terminal passes through
 * feed(), which drops the replies and keeps other bytes as typed. The reader carries its state
 * from one call to the next, so a reply may be split between reads. Reading stops at the
 * attributes reply, the deadline, or a failed or ended input.
 */
#include "platform/terminal/keyboard_protocol.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace td {
namespace {

enum class Scan { kNotAnAnswer, kIncomplete, kFlags, kAttributes };

// What the bytes from an ESC are: ESC [ ? <digits and ;> then u (the
// protocol's flags) or c (the device attributes); `length` is set to the
// answer's length.
Scan ScanAnswer(std::string_view in, std::size_t& length) {
  constexpr std::string_view kStart = "\x1b[?";
  // A lone ESC is already a possible answer, so it counts as incomplete.
  if (in.size() < kStart.size()) return kStart.starts_with(in) ? Scan::kIncomplete : Scan::kNotAnAnswer;
  if (!in.starts_with(kStart)) return Scan::kNotAnAnswer;
  for (std::size_t i = kStart.size(); i < in.size(); ++i) {
    const char c = in[i];
    if ((c >= '0' && c <= '9') || c == ';') continue;
    length = i + 1;
    if (c == 'u') return Scan::kFlags;
    if (c == 'c') return Scan::kAttributes;
    return Scan::kNotAnAnswer;
  }
  return Scan::kIncomplete;
}

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace

void ProtocolAnswerReader::feed(std::string_view bytes) {
  std::string in = held_ + std::string(bytes);
  held_.clear();
  std::size_t i = 0;
  while (i < in.size()) {
    // Once the answer is known nothing is scanned any more, so later escape sequences pass through
    // whole.
    if (answer_ || in[i] != '\x1b') {
      typed_ += in[i++];
      continue;
    }
    std::size_t length = 0;
    switch (ScanAnswer(std::string_view(in).substr(i), length)) {
      case Scan::kIncomplete: held_ = in.substr(i); return;
      // Only the ESC is passed on and scanning resumes at the next byte, so in ESC ESC [ ? 1 u the
      // second ESC still starts an answer.
      case Scan::kNotAnAnswer: typed_ += in[i++]; break;
      case Scan::kFlags:
        flagsCame_ = true;
        i += length;
        break;
      case Scan::kAttributes:
        // ESC [ ? 1 u then ESC [ ? 6 2 c gives true; the second alone gives false.
        answer_ = flagsCame_;
        i += length;
        break;
    }
  }
}

bool AskForKeyboardProtocol(int inputFd, int outputFd, std::string& typed, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  SendKeyboardProtocolQuery(outputFd);
  ProtocolAnswerReader reader;
  ReadKeyboardProtocolAnswer(inputFd, deadline, reader);
  typed = reader.typed();
  // No answer within the limit counts as no protocol.
  return reader.answer().value_or(false);
}

void SendKeyboardProtocolQuery(int outputFd) { WriteAll(outputFd, keyboard_protocol::kQuery); }

std::string ProtocolAnswerReader::takeTyped(bool givenUp) {
  std::string taken = std::exchange(typed_, std::string());
  if (givenUp && !answer_) taken += std::exchange(held_, std::string());
  return taken;
}

bool ReadKeyboardProtocolAnswer(int inputFd, std::chrono::steady_clock::time_point deadline,
                                ProtocolAnswerReader& reader) {
  using Clock = std::chrono::steady_clock;
  while (!reader.answer()) {
    // Rounded up, so 0.4 ms left still waits 1 ms instead of ending early; held at 0 because poll
    // takes a negative timeout as endless.
    const auto left =
        std::max<long long>(std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count(), 0);
    pollfd fd{inputFd, POLLIN, 0};
    int ready = poll(&fd, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || !(fd.revents & POLLIN)) break;
    char buffer[256];
    ssize_t n = read(inputFd, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) break;
    reader.feed(std::string_view(buffer, static_cast<std::size_t>(n)));
  }
  return reader.answer().has_value();
}

}  // namespace td
