#pragma once
// The BIOS keyboard as the program sees it: a buffer of KeyCodes, and the
// mouse events of the screen for the code that asks for them.
#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/terminal/key_codes.h"

namespace td {

// A mouse event on the 80 x 25 screen. Rows and columns count from 1 and
// always lie on the screen: a click outside it is no event.
struct MouseEvent {
  enum class Kind : std::uint8_t { kPress, kRelease, kWheelUp, kWheelDown };
  enum class Button : std::uint8_t { kNone, kLeft, kMiddle, kRight };
  Kind kind = Kind::kPress;
  // The button pressed or released; kNone for the wheel, and for a release
  // from a terminal that does not say which button went up.
  Button button = Button::kLeft;
  int row = 1;
  int column = 1;
  bool operator==(const MouseEvent&) const = default;
};

// Mouse events reach only code that asks for them. While they are not
// wanted (the default) a keyboard drops them as they come, so code that
// reads keys alone never meets one, not even as an unknown key. While they
// are wanted, each comes through the key buffer in its place among the keys
// as key::kMouse (keyWaiting() and waitForKey() count it), and lastMouse()
// is the event of the kMouse read last.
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

  virtual void setMouseWanted(bool wanted) { mouseWanted_ = wanted; }
  virtual bool mouseWanted() const { return mouseWanted_; }
  virtual MouseEvent lastMouse() const { return lastMouse_; }

  // The typed characters the code page lacks since the last call, one entry
  // a character in the order typed: what was typed in its place ("-" for an
  // en dash), or "" for one left out (an emoji). A field says so, since the
  // screen cannot show what was typed.
  std::vector<std::string> takeStandIns() { return std::exchange(standIns_, {}); }

 protected:
  bool mouseWanted_ = false;
  MouseEvent lastMouse_{};
  std::vector<std::string> standIns_;
};

// Mouse events wanted for the life of this object (a menu that acts on
// clicks), and the keyboard's setting before it back afterwards.
class MouseEventsWanted {
 public:
  explicit MouseEventsWanted(Keyboard& keyboard) : keyboard_(keyboard), before_(keyboard.mouseWanted()) {
    keyboard_.setMouseWanted(true);
  }
  ~MouseEventsWanted() { keyboard_.setMouseWanted(before_); }
  MouseEventsWanted(const MouseEventsWanted&) = delete;
  MouseEventsWanted& operator=(const MouseEventsWanted&) = delete;

 private:
  Keyboard& keyboard_;
  bool before_;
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
// ends as a closed terminal's does. A pushed mouse event is typed in its turn
// like a key, and dropped there while mouse events are not wanted.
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
  void pushMouse(const MouseEvent& event) {
    keys_.push_back(key::kMouse);
    mice_.push_back(event);
  }
  void typeAhead(const std::vector<KeyCode>& keys) { waiting_.insert(waiting_.end(), keys.begin(), keys.end()); }
  bool keyWaiting() override {
    throwIfClosed();
    return !waiting_.empty();
  }
  KeyCode readKey() override {
    for (;;) {
      throwIfClosed();
      std::deque<KeyCode>& from = waiting_.empty() ? keys_ : waiting_;
      if (from.empty()) throw KeysExhausted();
      KeyCode key = from.front();
      from.pop_front();
      if (key == key::kMouse && !takeMouse()) continue;
      ++keysRead;
      return key;
    }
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
    mice_.clear();
  }
  int keysRead = 0;
  std::vector<int> waits;  // milliseconds asked of waitForKey, in order

 private:
  // A real keyboard notices the end of its input in every wait and look.
  void throwIfClosed() const {
    if (closed_ && remaining() == 0) throw TerminalInputClosed();
  }
  // The event of a kMouse just typed; false when it is to be dropped.
  bool takeMouse() {
    MouseEvent event;
    if (!mice_.empty()) {
      event = mice_.front();
      mice_.pop_front();
    }
    if (!mouseWanted_) return false;
    lastMouse_ = event;
    return true;
  }

  std::deque<KeyCode> keys_;
  std::deque<KeyCode> waiting_;
  std::deque<MouseEvent> mice_;  // one for each kMouse in keys_, in order
  bool closed_ = false;
};

}  // namespace td
