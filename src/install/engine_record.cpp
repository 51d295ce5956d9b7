/*
 * Reads and writes the list of a game's engines as tab-parted lines. ReadEngines cuts the text
 * into lines and hands each to ReadLine, which splits it and looks the name up in the engines
 * table; a line it refuses is kept by number and does not stop the reading. EnginesText writes
 * without checking, so EngineChoiceProblem has to be asked beforehand.
 */
#include "install/engine_record.h"

#include "platform/text/text.h"

namespace td::install {

namespace {

constexpr char kFieldBreak = '\t';

// Empty fields are kept, since a field's meaning is its position: a trailing tab adds an empty
// last field, and an empty line gives one empty field.
std::vector<std::string_view> FieldsOf(std::string_view line) {
  std::vector<std::string_view> fields;
  for (std::size_t at = 0;;) {
    const std::size_t end = line.find(kFieldBreak, at);
    fields.push_back(line.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
    if (end == std::string_view::npos) return fields;
    at = end + 1;
  }
}

// The engine of one line; false when the line is none.
bool ReadLine(std::string_view line, EngineChoice& choice) {
  const std::vector<std::string_view> fields = FieldsOf(line);
  if (fields.size() < 2 || fields.size() > 4) return false;
  const Engine* engine = EngineByName(text::RightTrimmed(text::LeftTrimmed(fields[0])));
  if (engine == nullptr || fields[1].empty()) return false;
  // A fourth field, even an empty one, is accepted only for the DOSBox kinds.
  if (fields.size() == 4 && !IsDosBox(engine->kind)) return false;
  choice.kind = engine->kind;
  choice.command = std::string(fields[1]);
  choice.dosboxConf = fields.size() >= 3 ? std::string(fields[2]) : std::string();
  choice.dosBoxProgram = fields.size() == 4 ? std::string(fields[3]) : std::string();
  // Lengths are tested after the fields are copied, so `choice` may be filled although the result
  // is false; ReadEngines then drops it.
  return choice.command.size() <= kEngineCommandMost && choice.dosboxConf.size() <= kHostPathMost &&
         choice.dosBoxProgram.size() <= kHostPathMost;
}

// Ctrl-Z counts as well as tab, CR and LF, because ReadEngines would end the whole text there and
// lose the lines after it.
bool HoldsLineBreak(std::string_view field) {
  return field.find_first_of(std::string_view("\t\r\n\x1a", 4)) != std::string_view::npos;
}

}  // namespace

std::string EnginesFileName(std::string_view gameId) { return "ENGINES." + text::UpperCased(gameId); }

EnginesReading ReadEngines(std::string_view text) {
  // A DOS text ends at its first Ctrl-Z.
  text = text.substr(0, text.find('\x1a'));
  EnginesReading reading;
  std::size_t number = 0;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    // For a last line without LF this steps past the size and ends the loop; a final LF leaves no
    // extra empty line.
    at = end + 1;
    // Counted before blank lines are skipped, so the numbers match the file: a bad line after one
    // blank line is reported as 2.
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.find_first_not_of(' ') == std::string_view::npos) continue;
    EngineChoice choice;
    if (ReadLine(line, choice))
      reading.engines.push_back(std::move(choice));
    else
      reading.unreadLines.push_back(number);
  }
  return reading;
}

std::vector<EngineChoice> ParseEngines(std::string_view text) { return ReadEngines(text).engines; }

std::string EngineChoiceProblem(const EngineChoice& choice) {
  if (choice.command.empty()) return "the engine has no command";
  if (HoldsLineBreak(choice.command)) return "the command holds a tab or a line break";
  if (HoldsLineBreak(choice.dosboxConf)) return "the DOSBox configuration's path holds a tab or a line break";
  if (HoldsLineBreak(choice.dosBoxProgram)) return "DOSBox's path holds a tab or a line break";
  if (choice.dosBoxProgram.size() > kHostPathMost)
    return "DOSBox's path is longer than " + std::to_string(kHostPathMost) + " characters";
  if (choice.command.size() > kEngineCommandMost)
    return "the command is longer than " + std::to_string(kEngineCommandMost) + " characters";
  if (choice.dosboxConf.size() > kHostPathMost)
    return "the DOSBox configuration's path is longer than " + std::to_string(kHostPathMost) + " characters";
  return {};
}

std::string EnginesText(const std::vector<EngineChoice>& engines) {
  std::string text;
  for (const EngineChoice& choice : engines) {
    text += EngineOfKind(choice.kind).name;
    text += kFieldBreak;
    text += choice.command;
    // With a DOSBox program but no configuration, the empty third field is still written, so the
    // path stays in fourth place when read back.
    if (!choice.dosboxConf.empty() || !choice.dosBoxProgram.empty()) {
      text += kFieldBreak;
      text += choice.dosboxConf;
    }
    if (!choice.dosBoxProgram.empty()) {
      text += kFieldBreak;
      text += choice.dosBoxProgram;
    }
    text += "\r\n";
  }
  return text;
}

}  // namespace td::install
