/*
 * Picks the reader for a patch by what its host path is on disk, and holds the size limits and
 * name rules that go with it. DeclaredSizeRefusal needs no more than a listing. ReadSizeRefusal
 * takes running totals, so a reader can ask again after each piece, as the zip reader does. Both
 * answer nullopt to go on, or a finished sentence for the user.
 */
#include "tarn/import/patch_source.h"

#include <filesystem>

#include "platform/dos/dos_names.h"
#include "platform/dos/host_folder.h"
#include "platform/text/text.h"
#include "tarn/import/folder_source.h"
#include "tarn/import/zip_source.h"

namespace td {

tarn::Outcome OpenPatchSource(const std::string& hostPath, std::unique_ptr<PatchSource>& source) {
  // Cleared first, so a pointer that already held a source is null after a failure too.
  source.reset();
  if (host_folder::IsFolder(hostPath)) return OpenFolderSource(hostPath, source);
  // The extension is not looked at: an ordinary file that is no archive fails inside
  // OpenZipSource, in the reader's words.
  if (host_folder::IsOrdinaryFile(hostPath)) return OpenZipSource(hostPath, source);
  return tarn::Outcome::Failed(host_folder::Exists(hostPath) ? hostPath + " is neither a folder nor a .zip archive"
                                                             : "there is no file or folder " + hostPath);
}

namespace {

// The extension a source's title goes without.
constexpr std::string_view kArchiveExtension = "zip";

}  // namespace

std::string SourceTitle(const std::string& hostPath) {
  // "." and "patch/" name a folder too: the name is the folder's own.
  std::error_code error;
  // In /home/castle, "." becomes "/home/castle/" here, whose filename is empty, so the next step
  // moves up to "/home/castle".
  std::filesystem::path path = std::filesystem::absolute(hostPath, error).lexically_normal();
  if (path.filename().empty()) path = path.parent_path();
  const std::string name = path.filename().string();
  const dos_names::NameFields fields = dos_names::SplitAtLastDot(name);
  // The dot is asked for separately, so a file called just "zip" keeps its name.
  if (name.find('.') != std::string::npos && text::EqualIgnoringCase(fields.extension, kArchiveExtension))
    return fields.name;
  return name;
}

std::string SourceTitleRule() { return "SOURCE's name without ." + std::string(kArchiveExtension); }

namespace {

// Rounds up: one byte over 64 MB shows as 65 MB, so a refusal never reads "64 MB, more than the 64
// MB".
std::string Megabytes(std::uint64_t bytes) { return std::to_string((bytes + (1 << 20) - 1) >> 20) + " MB"; }

}  // namespace

std::optional<std::string> DeclaredSizeRefusal(const SourceFile& file) {
  if (file.size > kLargestPatchFile)
    return ShownName(file.path) + " declares " + Megabytes(file.size) + ", more than the " +
           Megabytes(kLargestPatchFile) + " a game's data file may have";
  // A `stored` of 0 skips the ratio and with it a division by zero. 20,000 bytes declared to
  // unpack to 3,000,000 give 150 and are refused; a file of 1 MB or less passes however well it
  // packs.
  if (file.stored > 0 && file.size > kRatioCheckedAbove && file.size / file.stored >= kLargestRatio)
    return ShownName(file.path) + " would unpack " + std::to_string(file.stored) + " bytes to " +
           std::to_string(file.size) + ", more than " + std::to_string(kLargestRatio) +
           " times as many: it is no game's data file (a zip bomb?)";
  return std::nullopt;
}

std::optional<std::string> ReadSizeRefusal(const SourceFile& file, std::uint64_t read, std::uint64_t stored) {
  // A total below file.size is no refusal, since midway through a file it is normal.
  if (read > file.size)
    return ShownName(file.path) + " holds more than the " + std::to_string(file.size) + " bytes " +
           (stored > 0 ? "the archive declares for it" : "it had when it was listed");
  if (read > kLargestPatchFile)
    return ShownName(file.path) + " holds more than the " + Megabytes(kLargestPatchFile) +
           " a game's data file may have";
  // Here `stored` is what the archive has given up so far; the zip reader passes at least 1, which
  // keeps 0 for folders.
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
