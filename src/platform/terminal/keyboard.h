#pragma once
// The BIOS keyboard as the program sees it: a buffer of KeyCodes.
#include <deque>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/terminal/key_codes.h"

namespace td {

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // True when a key is in the buffer; never waits.
  virtual bool keyWaiting() = 0;
  // Takes the next key, waiting for one.
  virtual KeyCode readKey() = 0;
  // Waits at most `milliseconds` for a key; true when one is waiting. The key
  // stays in the buffer.
  virtual bool waitForKey(int milliseconds) = 0;
};

// Thrown by a keyboard whose input has ended (the terminal went away): no key
// will ever come, and waiting on would hang. The program stops where it is.
struct TerminalInputClosed : std::runtime_error {
  TerminalInputClosed() : std::runtime_error("terminal input closed") {}
};

// Thrown by ScriptedKeyboard when a test's keys run out: a scenario that
// waits for more keys than it scripted fails instead of hanging.
struct KeysExhausted : std::runtime_error {
  KeysExhausted() : std::runtime_error("scripted keys ran out") {}
};

// Keys for a test. Pushed keys are typed only when the program waits for a
// key, as a person answers what is on the screen; keys given to typeAhead()
// are already in the buffer, as keys pressed before the program asked.
// After closeInput() the keys that are left are typed, and then the input
// ends as a closed terminal's does.
class ScriptedKeyboard : public Keyboard {
 public:
  ScriptedKeyboard() = default;
  explicit ScriptedKeyboard(std::vector<KeyCode> keys) : keys_(keys.begin(), keys.end()) {}
  void push(KeyCode key) { keys_.push_back(key); }
  void push(const std::vector<KeyCode>& keys) { keys_.insert(keys_.end(), keys.begin(), keys.end()); }
  // Every character of the text as its own key.
  void type(std::string_view text) {
    for (unsigned char ch : text) keys_.push_back(static_cast<KeyCode>(ch));
  }
  void typeAhead(const std::vector<KeyCode>& keys) { waiting_.insert(waiting_.end(), keys.begin(), keys.end()); }
  bool keyWaiting() override {
    throwIfClosed();
    return !waiting_.empty();
  }
  KeyCode readKey() override {
    throwIfClosed();
    std::deque<KeyCode>& from = waiting_.empty() ? keys_ : waiting_;
    if (from.empty()) throw KeysExhausted();
    KeyCode key = from.front();
    from.pop_front();
    ++keysRead;
    return key;
  }
  // Answers at once; the time asked for is kept in `waits`.
  bool waitForKey(int milliseconds) override {
    waits.push_back(milliseconds);
    throwIfClosed();
    return !waiting_.empty();
  }
  void closeInput() { closed_ = true; }
  std::size_t remaining() const { return keys_.size() + waiting_.size(); }
  void clear() {
    keys_.clear();
    waiting_.clear();
  }
  int keysRead = 0;
  std::vector<int> waits;  // milliseconds asked of waitForKey, in order

 private:
  // A real keyboard notices the end of its input in every wait and look.
  void throwIfClosed() const {
    if (closed_ && remaining() == 0) throw TerminalInputClosed();
  }

  std::deque<KeyCode> keys_;
  std::deque<KeyCode> waiting_;
  bool closed_ = false;
};

}  // namespace td
