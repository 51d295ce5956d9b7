// Prints a trace of many whole-program sessions over the demo installation
// driven by random keys: a digest of every screen the program showed, the
// errors it reported, the commands it ran and every file of the installation
// at the end of each run. A change that keeps behaviour keeps this output
// byte for byte; run it before and after and compare:
//   build/tests/session_trace > before.txt   ...   diff before.txt after.txt
// A second argument of 24 digests rows 1 to 24 only, for a change that is
// meant to change row 25 alone (the key bar) and nothing else.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "support/headless_program.h"
#include "support/trace_menus.h"
#include "tarn/demo/demo_installation.h"

namespace td::test {
namespace {

std::uint64_t Fnv(const std::string& bytes, std::uint64_t hash = 1469598103934665603ull) {
  for (unsigned char ch : bytes) hash = (hash ^ ch) * 1099511628211ull;
  return hash;
}

// The temporary folder's random name shows on screens and in files; it is
// replaced by one of the same length so that two runs compare.
std::string Neutral(std::string text, const std::string& random) {
  for (std::size_t at = 0; (at = text.find(random, at)) != std::string::npos; at += random.size())
    text.replace(at, random.size(), std::string(random.size(), '#'));
  std::string upper = random;
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  for (std::size_t at = 0; (at = text.find(upper, at)) != std::string::npos; at += upper.size())
    text.replace(at, upper.size(), std::string(upper.size(), '#'));
  return text;
}

int digestRows = TextScreen::kRows;

// Each cell's character and attribute; a row's characters lose the random
// name first, as a screen may show a host path (a play's renames do).
std::string ScreenBytes(const TextScreen& screen, const std::string& random) {
  std::string bytes;
  for (int r = 1; r <= digestRows; ++r) {
    std::string characters;
    for (int c = 1; c <= TextScreen::kColumns; ++c) characters += static_cast<char>(screen.at(r, c).character);
    characters = Neutral(characters, random);
    for (int c = 1; c <= TextScreen::kColumns; ++c) {
      bytes += characters[c - 1];
      bytes += static_cast<char>(screen.at(r, c).attribute);
    }
  }
  return bytes;
}

void PrintFiles(const std::string& root, const std::string& random) {
  std::vector<std::string> lines;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    std::string name = Neutral(entry.path().string().substr(root.size()), random);
    if (entry.is_regular_file()) {
      FILE* file = std::fopen(entry.path().c_str(), "rb");
      std::string bytes;
      char buffer[4096];
      for (std::size_t n; file && (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, n);
      if (file) std::fclose(file);
      char digest[32];
      std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(Fnv(Neutral(bytes, random))));
      name += " " + std::string(digest);
    }
    lines.push_back(name);
  }
  std::sort(lines.begin(), lines.end());
  for (const std::string& line : lines) std::printf("  file %s\n", line.c_str());
}

void TraceSession(unsigned seed) {
  const std::vector<KeyCode> keys = {key::kUp,   key::kDown, key::kLeft,  key::kRight, key::kHome,  key::kEnd,
                                     key::kPgUp, key::kPgDn, key::kEnter, key::kEnter, key::kSpace, key::kEsc,
                                     key::kDown, key::kDown, key::kEnter, 'r',         's',         '?',
                                     'f',        'a',        key::kF1,    key::kF2,    key::kF3,    key::kAltS,
                                     'm',        'x',        'W',         '1',         '0',         'y',
                                     'n',        key::kDel,  key::kIns,   key::kAltC,  key::kAltR,  key::kBackspace,
                                     key::kTab,  ' '};
  HeadlessProgram program;
  program.menus = TraceMenus();
  const std::string random = std::filesystem::path(program.folder.path()).filename().string();
  const tarn::Outcome made = WriteDemoInstallation(program.folder.at("DEMO"), {{'C', program.folder.path()}});
  if (!made.ok()) {
    std::printf("demo failed: %s\n", made.message().c_str());
    return;
  }
  std::printf("seed %u\n", seed);
  program.display.onPresent = [&](const TextScreen& screen) {
    std::printf("  screen %016llx\n", static_cast<unsigned long long>(Fnv(ScreenBytes(screen, random))));
  };
  std::mt19937 generator(seed);
  std::uniform_int_distribution<std::size_t> pick(0, keys.size() - 1);
  // Every other session starts in the editor menu (the demo's next to last
  // main-menu item), where most keys edit.
  if (seed % 2 == 0) program.keys.push({key::kEnd, key::kUp, key::kEnter});
  for (int i = 0; i < 500; ++i) program.keys.push(keys[pick(generator)]);
  try {
    for (int runs = 0; runs < 100; ++runs) {
      program.disk.changeDirectory("C:\\DEMO\\TARNDECK");
      std::string next = "MAIN";
      for (const std::string& name : program.folder.list("DEMO/TARNDECK"))
        if (name.rfind("MENUFLAG.", 0) == 0) next = name.substr(9);
      if (next == "END" || next == "TRN") next = "MAIN";
      std::printf(" run %s\n", next.c_str());
      const int status = program.run(next);
      std::printf("  status %d\n", status);
      for (int number : program.errorsShown) std::printf("  error %d\n", number);
      program.errorsShown.clear();
      for (const std::string& line : program.commandLines())
        std::printf("  command %s\n", Neutral(line, random).c_str());
      program.processes.calls.clear();
      PrintFiles(program.folder.path(), random);
      if (program.folder.exists("DEMO/TARNDECK/MENUFLAG.END"))
        std::filesystem::rename(program.folder.at("DEMO/TARNDECK/MENUFLAG.END"),
                                program.folder.at("DEMO/TARNDECK/MENUFLAG.TRN"));
    }
  } catch (const KeysExhausted&) {
    std::printf("  keys ran out\n");
    PrintFiles(program.folder.path(), random);
  }
}

}  // namespace
}  // namespace td::test

int main(int argc, char** argv) {
  const unsigned sessions = argc > 1 ? static_cast<unsigned>(std::stoul(argv[1])) : 300;
  if (argc > 2) td::test::digestRows = std::stoi(argv[2]);
  for (unsigned seed = 1; seed <= sessions; ++seed) td::test::TraceSession(seed);
  return 0;
}
