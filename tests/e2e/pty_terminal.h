#pragma once
// A real program running in a pseudo-terminal, its output read back through
// libvterm so that a test sees the screen a user would see: row texts,
// colours, attributes and the cursor. Every wait is bounded; a wait that
// runs out answers a failed AssertionResult holding the screen as it stood.
// Rows and columns count from 1, as on the program's own screen.
#include <gtest/gtest.h>
#include <sys/types.h>
#include <termios.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace td::test {

struct PtyOptions {
  std::vector<std::string> argv;  // argv[0] is the program's path; any bytes
  std::string workingDirectory;   // empty: the caller's
  // Set in the child after TERM=xterm-256color and LC_ALL=C.UTF-8 (so TERM
  // may be replaced; naming LC_ALL, LC_CTYPE or LANG here drops the LC_ALL).
  std::vector<std::pair<std::string, std::string>> environment;
  // Removed from the inherited environment before the above is applied.
  std::vector<std::string> unset;
  int columns = 80;
  int rows = 25;
  // The file-size limit of the program and all it starts (ulimit -f), in
  // bytes; none when 0.
  unsigned long fileSizeLimit = 0;
  // The terminal speaks the progressive keyboard protocol: it answers the
  // query of its flags and keeps a stack of pushed modes for each screen, as
  // such terminals do. Without it the terminal is one that does not know the
  // protocol (it answers the device attributes alone).
  bool keyboardProtocol = false;
  // The terminal answers the program's questions (device attributes, the
  // keyboard protocol's flags) only once its screen holds this text, as a
  // terminal far away answers late; empty: at once.
  std::string answersOnceShown;
  // The program runs as a job of a shell with job control: in a process
  // group of its own, the terminal's foreground, under a parent in the
  // session (a shell that waits and never takes the terminal back), so that
  // Ctrl-Z can stop it.
  bool asJob = false;
};

// One cell as the terminal shows it. Colours are palette indexes (0-255),
// or kDefaultColour when the program set none.
struct PtyCell {
  static constexpr int kDefaultColour = -1;
  static constexpr int kRgbColour = -2;
  std::string text = " ";  // UTF-8; a blank for an empty cell
  int foreground = kDefaultColour;
  int background = kDefaultColour;
  bool bold = false;
  bool reverse = false;
  bool underline = false;
};

class PtyTerminal {
 public:
  static constexpr int kDefaultWaitMs = 5000;
  static constexpr int kQuietMs = 30;

  explicit PtyTerminal(const PtyOptions& options);
  ~PtyTerminal();  // kills what is still running
  PtyTerminal(const PtyTerminal&) = delete;
  PtyTerminal& operator=(const PtyTerminal&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

  void sendKeys(const std::string& bytes);

  // Reads what the program wrote within `milliseconds` (at least one poll);
  // answers whether anything arrived.
  bool pump(int milliseconds);
  // Pumps until nothing arrives for `quietMs`, or `limitMs` have passed.
  void settle(int quietMs = 100, int limitMs = kDefaultWaitMs);

  // Waits until `condition` holds and still holds once the program has
  // written nothing for kQuietMs (a redraw comes in several pieces).
  ::testing::AssertionResult waitFor(const std::function<bool()>& condition, const std::string& what,
                                     int timeoutMs = kDefaultWaitMs);
  // The first moment `condition` holds, however briefly (for measuring).
  ::testing::AssertionResult waitForFirst(const std::function<bool()>& condition, const std::string& what,
                                          int timeoutMs = kDefaultWaitMs);
  ::testing::AssertionResult waitForText(const std::string& text, int timeoutMs = kDefaultWaitMs);
  ::testing::AssertionResult waitForRow(int row, const std::function<bool(const std::string&)>& predicate,
                                        const std::string& what, int timeoutMs = kDefaultWaitMs);
  // The exit status (128 + signal for a killed program), or nothing when the
  // program still runs after `timeoutMs`.
  std::optional<int> waitForExit(int timeoutMs = kDefaultWaitMs);
  bool exited() const { return exitStatus_.has_value(); }

  std::string rowText(int row) const;                      // the whole row, blanks kept
  std::string trimmedRow(int row) const;                   // trailing blanks removed
  std::string text(int row, int column, int count) const;  // `count` cells from (row, column)
  bool screenHolds(const std::string& text) const;
  int findRow(const std::string& text) const;  // first row holding it, 0 for none
  PtyCell cell(int row, int column) const;
  std::pair<int, int> cursor() const;  // row, column
  bool cursorVisible() const { return modes_.cursorVisible; }
  bool alternateScreen() const { return modes_.alternateScreen; }
  // Which mouse reports the program asked for: 0 none, else the kind
  // (clicks, drags, motion).
  int mouseReports() const { return modes_.mouse; }
  // Keyboard protocol modes pushed on the stack of the alternate or the
  // normal screen (with PtyOptions::keyboardProtocol).
  std::vector<int> keyboardModes(bool alternateScreen) const { return keyboardStacks_[alternateScreen ? 1 : 0]; }
  // The terminal modes as the terminal was opened, and as they are now.
  const termios& initialModes() const { return initialModes_; }
  // With PtyOptions::asJob: the job's process id (its group's), waiting
  // until the job has taken the terminal; -1 when it did not.
  pid_t jobPid();
  // The state letter of a process in /proc (R, S, T ...); 0 when it is gone.
  static char processState(pid_t pid);

  struct ScreenModes {
    bool cursorVisible = true;
    bool alternateScreen = false;
    int mouse = 0;
  };
  std::string dump() const;  // the screen with row numbers, for messages

  std::uint64_t bytesReceived() const { return bytesReceived_; }
  const std::string& rawOutput() const { return raw_; }
  void clearRawOutput() { raw_.clear(); }

  // True while the terminal reads lines and echoes them, as a shell leaves
  // it (false in the raw mode of a full-screen program). Once every program
  // has closed it: the modes they left; after hangUp(): false.
  bool inLineMode() const;
  // The terminal's modes as the programs have set them now; nothing once closed.
  std::optional<termios> modes() const;

  // Gives the terminal a new size; the kernel tells the program (SIGWINCH).
  void resize(int columns, int rows);
  // Closes the terminal as a closed window does: the kernel hangs it up.
  void hangUp();
  // Sends a signal to the program alone, or to its whole process group.
  void signal(int signalNumber, bool wholeGroup = false);

 private:
  void feed(const char* bytes, std::size_t length);
  void toScreen(const char* bytes, std::size_t length);
  void keyboardProtocolSequence(char mark, const std::string& parameters);
  void answerQueries();
  void reply(const std::string& bytes);
  void reap(bool block);

  pid_t pid_ = -1;
  int master_ = -1;
  int columns_;
  int rows_;
  VTerm* vterm_ = nullptr;
  VTermScreen* screen_ = nullptr;
  ScreenModes modes_;
  bool keyboardProtocol_ = false;
  std::string answersOnceShown_;
  std::string heldAnswers_;  // answers not yet sent (answersOnceShown)
  std::string held_;         // output that may be the start of a keyboard protocol sequence
  std::vector<int> keyboardStacks_[2];
  termios initialModes_{};
  pid_t jobPid_ = -1;
  std::optional<int> exitStatus_;
  bool lineModeAtClose_ = false;
  std::uint64_t bytesReceived_ = 0;
  std::string raw_;
};

// Host path of a program of this build: $TARNDECK_BUILD_DIR/<name>, else
// the folder above the running test program.
std::string BuiltProgram(const std::string& name);

}  // namespace td::test
