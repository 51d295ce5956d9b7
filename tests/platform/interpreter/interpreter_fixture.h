#pragma once
// Shared pieces of the command interpreter tests: a temporary disk with
// drives C and D, a console with scripted keys, a process runner that calls
// back into the test, and a ManualClock, so that a time the interpreter
// counts (choice /t) is asked of the console exactly.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/dos/dos_disk.h"
#include "platform/interpreter/command_interpreter.h"
#include "platform/interpreter/process_runner.h"
#include "platform/terminal/clock.h"
#include "support/temp_folder.h"

namespace td::interpreter_test {

namespace fs = std::filesystem;

// Thrown when a test runs out of scripted keys, so that a wait never hangs.
struct OutOfKeys : std::runtime_error {
  OutOfKeys() : std::runtime_error("no scripted key left") {}
};

class ScriptedConsole : public InterpreterConsole {
 public:
  void write(const std::string& text) override { output += text; }
  void clearScreen() override {
    ++clears;
    clearedAt = output.size();
  }
  KeyCode readKey() override {
    if (onWait) onWait();
    if (keys.empty()) {
      ADD_FAILURE() << "readKey with no scripted key left";
      throw OutOfKeys();
    }
    return take();
  }
  // A scripted 0 (or no key left) is a time-out.
  KeyCode readKeyWithin(int milliseconds) override {
    if (onWait) onWait();
    waits.push_back(milliseconds);
    return keys.empty() ? 0 : take();
  }
  void beforeProgram() override { ++handOvers; }
  void afterProgram() override { ++takeBacks; }

  std::string output;
  std::deque<KeyCode> keys;
  std::vector<int> waits;  // time limits asked of readKeyWithin
  std::function<void()> onWait;
  int clears = 0;
  std::size_t clearedAt = 0;  // the length of `output` at the last clear
  // What a screen would show: the output since the last clear.
  std::string screen() const { return clearedAt <= output.size() ? output.substr(clearedAt) : output; }
  int handOvers = 0;
  int takeBacks = 0;

 private:
  KeyCode take() {
    KeyCode key = keys.front();
    keys.pop_front();
    return key;
  }
};

// Records every call and lets the test look at the world while the
// "program" runs; with `notStarted` set, nothing runs and the call answers
// that reason.
class CallbackRunner : public ProcessRunner {
 public:
  int run(const std::vector<std::string>& argv, const std::string& workingDirectory) override {
    return start(argv, workingDirectory, {}).status;
  }
  ProcessResult start(const std::vector<std::string>& argv, const std::string& workingDirectory,
                      const ProcessOptions& processOptions) override {
    calls.push_back({argv, workingDirectory});
    options.push_back(processOptions);
    if (!notStarted.empty()) return {127, notStarted};
    return {onRun ? onRun(argv, workingDirectory) : 0, ""};
  }
  std::vector<RecordingProcessRunner::Call> calls;
  std::vector<ProcessOptions> options;  // of each call
  std::string notStarted;
  std::function<int(const std::vector<std::string>&, const std::string&)> onRun;
};

using td::test::TempFolder;

inline void WriteFile(const std::string& hostPath, const std::string& contents, bool executable = false) {
  fs::create_directories(fs::path(hostPath).parent_path());
  std::ofstream(hostPath, std::ios::binary) << contents;
  if (executable) chmod(hostPath.c_str(), 0755);
}

inline std::string ReadFile(const std::string& hostPath) {
  std::ifstream file(hostPath, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Every file and folder below `folder`, relative, folders ending in "/",
// mapped to the file's contents.
inline std::map<std::string, std::string> Snapshot(const std::string& folder) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    std::string name = fs::relative(entry.path(), folder).string();
    if (entry.is_directory()) {
      entries[name + "/"] = "";
    } else {
      entries[name] = ReadFile(entry.path().string());
    }
  }
  return entries;
}

inline std::vector<std::string> Names(const std::map<std::string, std::string>& snapshot) {
  std::vector<std::string> names;
  for (const auto& [name, contents] : snapshot) names.push_back(name);
  return names;
}

// Drive C is the folder "c" of a temporary folder, drive D its folder "d",
// PATH its folder "bin"; C:\ is current. Entries ending in "/" are folders;
// a leading "*" marks an executable file; a file holds its own name unless
// given as "name=contents".
class InterpreterFixture {
 public:
  // `dosRunner` is TARNDECK_DOS_RUNNER, `dosBox` DOSBox as found on PATH,
  // `dosBoxLog` its log; `screen`: where DOSBox draws.
  explicit InterpreterFixture(const std::string& dosRunner = "", const std::string& dosBox = "",
                              const std::string& dosBoxLog = "",
                              dos_runner::Screen screen = dos_runner::Screen::kWindow)
      : disk_(MakeDisk()),
        interpreter(disk_, runner, console, MakeSettings(dosRunner, dosBox, dosBoxLog, screen), clock) {}

  std::string c() const { return root_.path() + "/c"; }
  std::string d() const { return root_.path() + "/d"; }
  std::string root() const { return root_.path(); }
  std::string bin() const { return root_.path() + "/bin"; }
  DosDisk& disk() { return disk_; }

  void populate(const std::vector<std::string>& entries) const { populateFolder(c(), entries); }

  static void populateFolder(const std::string& folder, const std::vector<std::string>& entries) {
    for (std::string entry : entries) {
      bool executable = !entry.empty() && entry[0] == '*';
      if (executable) entry.erase(0, 1);
      if (entry.back() == '/') {
        fs::create_directories(folder + "/" + entry);
        continue;
      }
      std::size_t equals = entry.find('=');
      std::string name = entry.substr(0, equals);
      std::string contents = equals == std::string::npos ? name : entry.substr(equals + 1);
      WriteFile(folder + "/" + name, contents, executable);
    }
  }

  void runLines(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) interpreter.runLine(line);
  }

  std::string currentFolder() {
    return std::string(1, disk_.currentDrive()) + ":" + disk_.currentDirectoryOf(0).value_or("?");
  }

 private:
  InterpreterSettings MakeSettings(const std::string& dosRunner, const std::string& dosBox,
                                   const std::string& dosBoxLog, dos_runner::Screen screen) const {
    InterpreterSettings settings;
    settings.shell = "/bin/test-shell -i";
    settings.dosRunner = dosRunner;
    settings.path = {bin()};
    settings.dosBox.program = dosBox;
    settings.dosBoxLog = dosBoxLog;
    settings.dosBoxScreen = screen;
    return settings;
  }

  DosDisk MakeDisk() {
    fs::create_directories(root_.path() + "/c");
    fs::create_directories(root_.path() + "/d");
    fs::create_directories(root_.path() + "/bin");
    return DosDisk({{'C', root_.path() + "/c"}, {'D', root_.path() + "/d"}}, root_.path() + "/c");
  }

  TempFolder root_;
  DosDisk disk_;

 public:
  ScriptedConsole console;
  CallbackRunner runner;
  ManualClock clock;
  CommandInterpreter interpreter;
};

}  // namespace td::interpreter_test
