#include "tarn/import/patch_source.h"

#include <filesystem>

#include "platform/dos/dos_names.h"
#include "platform/dos/host_folder.h"
#include "platform/text/text.h"
#include "tarn/import/folder_source.h"
#include "tarn/import/zip_source.h"

namespace td {

tarn::Outcome OpenPatchSource(const std::string& hostPath, std::unique_ptr<PatchSource>& source) {
  source.reset();
  if (host_folder::IsFolder(hostPath)) return OpenFolderSource(hostPath, source);
  if (host_folder::IsOrdinaryFile(hostPath)) return OpenZipSource(hostPath, source);
  return tarn::Outcome::Failed(host_folder::Exists(hostPath) ? hostPath + " is neither a folder nor a .zip archive"
                                                             : "there is no file or folder " + hostPath);
}

std::string SourceTitle(const std::string& hostPath) {
  // "." and "patch/" name a folder too: the name is the folder's own.
  std::error_code error;
  std::filesystem::path path = std::filesystem::absolute(hostPath, error).lexically_normal();
  if (path.filename().empty()) path = path.parent_path();
  const std::string name = path.filename().string();
  const dos_names::NameFields fields = dos_names::SplitAtLastDot(name);
  if (name.find('.') != std::string::npos && text::EqualIgnoringCase(fields.extension, "zip")) return fields.name;
  return name;
}

namespace {

// The length of the UTF-8 sequence at the start of `text`, 0 when it is no
// well-formed one (overlong forms, surrogates and a cut-off end included).
std::size_t Utf8Length(std::string_view text) {
  const auto byte = [&text](std::size_t at) { return static_cast<unsigned char>(text[at]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  unsigned low = 0x80, high = 0xbf;
  if (lead >= 0xc2 && lead <= 0xdf) length = 2;
  else if (lead >= 0xe0 && lead <= 0xef) length = 3, low = lead == 0xe0 ? 0xa0 : 0x80, high = lead == 0xed ? 0x9f : 0xbf;
  else if (lead >= 0xf0 && lead <= 0xf4) length = 4, low = lead == 0xf0 ? 0x90 : 0x80, high = lead == 0xf4 ? 0x8f : 0xbf;
  if (length == 0 || text.size() < length) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t at = 2; at < length; ++at)
    if (byte(at) < 0x80 || byte(at) > 0xbf) return 0;
  return length;
}

std::string Hex(unsigned char byte) {
  static const char kDigits[] = "0123456789abcdef";
  return std::string("\\x") + kDigits[byte >> 4] + kDigits[byte & 15];
}

std::string Megabytes(std::uint64_t bytes) { return std::to_string((bytes + (1 << 20) - 1) >> 20) + " MB"; }

}  // namespace

std::string ShownName(std::string_view name) {
  std::string shown;
  for (std::size_t at = 0; at < name.size();) {
    const auto byte = static_cast<unsigned char>(name[at]);
    if (byte == '\t' || byte == '\r' || byte == '\n') {
      shown += byte == '\t' ? "\\t" : byte == '\r' ? "\\r" : "\\n";
      ++at;
    } else if (byte < 0x20 || byte == 0x7f) {
      shown += Hex(byte);
      ++at;
    } else if (byte < 0x80) {
      shown += name[at++];
    } else if (const std::size_t length = Utf8Length(name.substr(at)); length == 0) {
      shown += Hex(byte);
      ++at;
    } else if (byte == 0xc2 && static_cast<unsigned char>(name[at + 1]) < 0xa0) {
      // U+0080 to U+009F: the C1 controls, CSI among them.
      shown += Hex(byte) + Hex(static_cast<unsigned char>(name[at + 1]));
      at += 2;
    } else {
      shown += name.substr(at, length);
      at += length;
    }
  }
  return shown;
}

std::optional<std::string> DeclaredSizeRefusal(const SourceFile& file) {
  if (file.size > kLargestPatchFile)
    return ShownName(file.path) + " declares " + Megabytes(file.size) + ", more than the " +
           Megabytes(kLargestPatchFile) + " a game's data file may have";
  if (file.stored > 0 && file.size > kRatioCheckedAbove && file.size / file.stored >= kLargestRatio)
    return ShownName(file.path) + " would unpack " + std::to_string(file.stored) + " bytes to " +
           std::to_string(file.size) + ", more than " + std::to_string(kLargestRatio) +
           " times as many: it is no game's data file (a zip bomb?)";
  return std::nullopt;
}

std::optional<std::string> ReadSizeRefusal(const SourceFile& file, std::uint64_t read, std::uint64_t stored) {
  if (read > file.size)
    return ShownName(file.path) + " holds more than the " + std::to_string(file.size) + " bytes " +
           (stored > 0 ? "the archive declares for it" : "it had when it was listed");
  if (read > kLargestPatchFile)
    return ShownName(file.path) + " holds more than the " + Megabytes(kLargestPatchFile) +
           " a game's data file may have";
  if (stored > 0 && read > kRatioCheckedAbove && read / stored >= kLargestRatio)
    return ShownName(file.path) + " unpacks to more than " + std::to_string(kLargestRatio) +
           " times the bytes it takes in the archive: it is no game's data file (a zip bomb?)";
  return std::nullopt;
}

std::string LastPart(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace td
