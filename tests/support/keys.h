#pragma once
// The tests' one way to write scripted keys: a sequence of KeyCodes built
// from typed texts, answers, repeats and named moves, joined with Then().
// ToEntry() is a move the headless program answers from its screen (see
// ProgramKeyboard in headless_program.h), so that a test names the entry it
// goes to instead of counting the rows above it.
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/key_codes.h"

namespace td::test {

using Keys = std::vector<KeyCode>;

// The sequences one after the other.
inline Keys Then(Keys first, const Keys& second, const Keys& third = {}, const Keys& fourth = {},
                 const Keys& fifth = {}, const Keys& sixth = {}) {
  for (const Keys* more : {&second, &third, &fourth, &fifth, &sixth})
    first.insert(first.end(), more->begin(), more->end());
  return first;
}

// Every character of the text as its own key, nothing after it.
inline Keys Typed(std::string_view text) {
  Keys keys;
  for (unsigned char ch : text) keys.push_back(static_cast<KeyCode>(ch));
  return keys;
}

// Any number of sequences one after the other.
inline Keys Join(std::initializer_list<Keys> parts) {
  Keys keys;
  for (const Keys& part : parts) keys.insert(keys.end(), part.begin(), part.end());
  return keys;
}

// The text typed into a field, then Enter.
inline Keys Entered(std::string_view text) { return Then(Typed(text), {key::kEnter}); }

// Each text entered in turn, as the steps of a dialog ask for them.
inline Keys EachEntered(std::initializer_list<std::string_view> texts) {
  Keys keys;
  for (std::string_view text : texts) keys = Then(keys, Entered(text));
  return keys;
}

inline Keys EachEntered(const std::vector<std::string>& texts) {
  Keys keys;
  for (const std::string& text : texts) keys = Then(keys, Entered(text));
  return keys;
}

// A key that asks for a line (f for find, Alt-S), then the answer and Enter.
inline Keys Answered(KeyCode prompt, std::string_view answer) { return Then({prompt}, Entered(answer)); }

inline Keys Repeat(KeyCode key, int times) { return Keys(static_cast<std::size_t>(times < 0 ? 0 : times), key); }
inline Keys Down(int times = 1) { return Repeat(key::kDown, times); }
inline Keys Up(int times = 1) { return Repeat(key::kUp, times); }
// From entry `from` of a list to entry `to` with the arrows.
inline Keys Walk(int from, int to) { return to >= from ? Down(to - from) : Up(from - to); }
// The field cleared (Alt-C), the text typed and Enter.
inline Keys Replaced(std::string_view text) { return Then({key::kAltC}, Typed(text), {key::kEnter}); }

namespace entry_keys {

// The titles ToEntry() has been asked for; a marker key is the lowest key
// codes, far from any real key, counted up by title.
constexpr KeyCode kFirstMarker = -32768;
constexpr int kMarkers = 2000;

inline std::vector<std::string>& Titles() {
  static std::vector<std::string> titles;
  return titles;
}

}  // namespace entry_keys

// The Up or Down keys that move the highlight of the menu on the screen to
// the entry shown as `title`, worked out when the program waits for them.
inline Keys ToEntry(std::string_view title) {
  std::vector<std::string>& titles = entry_keys::Titles();
  std::size_t index = 0;
  while (index < titles.size() && titles[index] != title) ++index;
  if (index == titles.size()) titles.emplace_back(title);
  if (index >= entry_keys::kMarkers) throw std::length_error("too many ToEntry titles");
  return {static_cast<KeyCode>(entry_keys::kFirstMarker + static_cast<int>(index))};
}

// The title a ToEntry() key moves to; none for any other key.
inline std::optional<std::string> EntryTitleOf(KeyCode key) {
  const int index = key - entry_keys::kFirstMarker;
  const std::vector<std::string>& titles = entry_keys::Titles();
  if (index < 0 || index >= entry_keys::kMarkers || index >= static_cast<int>(titles.size())) return std::nullopt;
  return titles[static_cast<std::size_t>(index)];
}

}  // namespace td::test
