// A game's engines file read from any bytes: no crash; every engine kept has
// a command within its bound, every line is either an engine or a line
// reported as unread, and the engines written out read back the same.
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "install/engine_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace td;
  using td::fuzz::Require;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const install::EnginesReading reading = install::ReadEngines(text);
  for (const install::EngineChoice& engine : reading.engines) {
    Require(!engine.command.empty(), "an engine kept has a command");
    Require(engine.command.size() <= install::kEngineCommandMost, "a command is within its bound");
    Require(engine.dosboxConf.size() <= install::kHostPathMost, "a configuration's path is within its bound");
    Require(engine.dosBoxProgram.size() <= install::kHostPathMost, "a DOSBox's path is within its bound");
    Require(engine.dosBoxProgram.empty() || install::IsDosBox(engine.kind), "only a DOSBox names a DOSBox");
  }
  for (std::size_t at = 1; at < reading.unreadLines.size(); ++at)
    Require(reading.unreadLines[at - 1] < reading.unreadLines[at], "unread lines are named once, in order");
  const install::EnginesReading again = install::ReadEngines(install::EnginesText(reading.engines));
  Require(again.engines == reading.engines, "the engines written read back the same");
  Require(again.unreadLines.empty(), "every line written is read");
  return 0;
}
