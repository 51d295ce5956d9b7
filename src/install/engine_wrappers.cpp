/*
 * Names the batch files that start a game's engines and makes their contents. An engine's position
 * in the list is its identity here, so reordering the list changes which engine a name stands for.
 */
#include "install/engine_wrappers.h"

#include "platform/text/text.h"

namespace td::install {

std::string WrapperName(std::string_view gameId, std::size_t position) {
  std::string name = "TD" + text::UpperCased(gameId);
  // The first engine has no number, and the next, at position 1, gets "_2".
  if (position > 0) name += "_" + std::to_string(position + 1);
  return name;
}

std::string WrapperFileName(std::string_view gameId, std::size_t position) {
  return WrapperName(gameId, position) + ".BAT";
}

// Compares the word with the names WrapperName builds instead of parsing it, so a number beyond
// `engines` finds nothing.
std::optional<std::size_t> WrapperPositionOf(std::string_view gameId, std::string_view word, std::size_t engines) {
  for (std::size_t position = 0; position < engines; ++position)
    if (text::EqualIgnoringCase(word, WrapperName(gameId, position)) ||
        text::EqualIgnoringCase(word, WrapperFileName(gameId, position)))
      return position;
  return std::nullopt;
}

std::string EngineCommandLine(const EngineChoice& choice, std::string_view gameId, std::string_view programAsDos) {
  if (choice.kind == EngineKind::kCommand || IsDosBox(choice.kind)) return choice.command;
  std::string line(programAsDos);
  // Quoted before the selector is added, so that the quotes enclose the program's path alone.
  if (line.find(' ') != std::string::npos) line = "\"" + line + "\"";
  const std::string_view selector = GameSelector(EngineOfKind(choice.kind), gameId);
  if (!selector.empty()) line += " " + std::string(selector);
  return line;
}

std::string WrapperText(std::string_view commandLine) {
  return "@echo off\r\n" + std::string(commandLine) + " %1 %2 %3 %4 %5 %6 %7 %8 %9\r\n";
}

}  // namespace td::install
