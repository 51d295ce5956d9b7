/*
 * Walks a fixed table of capability names and asks a lookup for each one's bytes, keeping those
 * that have some. The lookup is a parameter, so the walk does not depend on curses; reading
 * another terminal's description swaps curses' global cur_term for a moment.
 */
#include "platform/terminal/terminfo_keys.h"

#include <fcntl.h>
#include <unistd.h>

#define NCURSES_NOMACROS 1
#include <curses.h>
#include <term.h>

namespace td {
namespace {

struct CapabilityKey {
  const char* capability;
  KeyCode key;
};

constexpr CapabilityKey kCapabilityKeys[] = {
    {"kf1", key::kF1},     {"kf2", key::kF2},     {"kf3", key::kF3},        {"kf4", key::kF4},
    {"kf5", key::kF5},     {"kf6", key::kF6},     {"kf7", key::kF7},        {"kf8", key::kF8},
    {"kf9", key::kF9},     {"kf10", key::kF10},   {"kf11", key::kF11},      {"kf12", key::kF12},
    {"kcuu1", key::kUp},   {"kcud1", key::kDown}, {"kcub1", key::kLeft},    {"kcuf1", key::kRight},
    {"khome", key::kHome}, {"kend", key::kEnd},   {"kpp", key::kPgUp},      {"knp", key::kPgDn},
    {"kich1", key::kIns},  {"kdch1", key::kDel},  {"kcbt", key::kShiftTab},
};

std::string CurrentCapability(const char* name) {
  char* value = tigetstr(name);
  // tigetstr answers null for a string the terminal lacks and -1 for a name that is no string
  // capability; both become empty, which the table walk skips.
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  return value;
}

}  // namespace

std::vector<KeySequence> TerminfoKeys(const std::function<std::string(const char* capability)>& lookUp) {
  std::vector<KeySequence> keys;
  for (const CapabilityKey& entry : kCapabilityKeys)
    if (std::string bytes = lookUp(entry.capability); !bytes.empty()) keys.push_back({bytes, entry.key});
  return keys;
}

std::vector<KeySequence> TerminfoKeysOfCurrentTerminal() { return TerminfoKeys(CurrentCapability); }

std::vector<KeySequence> TerminfoKeysOf(const std::string& term) {
  TERMINAL* current = cur_term;
  int fd = open("/dev/null", O_RDWR | O_CLOEXEC);
  int error = 0;
  std::vector<KeySequence> keys;
  // Given an error pointer, setupterm returns on failure instead of ending the program, so an
  // unknown name yields an empty list.
  if (setupterm(term.c_str(), fd, &error) == OK) {
    keys = TerminfoKeysOfCurrentTerminal();
    del_curterm(cur_term);
  }
  set_curterm(current);
  if (fd >= 0) close(fd);
  return keys;
}

}  // namespace td
