/*
 * Builds document file names and ranks a file as a possible document by its name alone.
 */
#include "install/documents.h"

#include "platform/text/text.h"

namespace td::install {

std::string DocumentName(int number, std::string_view extension) {
  return "README" + (number > 1 ? std::to_string(number) : std::string()) + "." + std::string(extension);
}

std::string AddonDocumentExtension(std::string_view command) {
  // The length test keeps substr from throwing on a short command; 15 characters give a
  // one-character extension.
  return command.size() > 14 ? std::string(command.substr(14, 3)) : std::string();
}

DocumentCandidate DocumentCandidateOf(std::string_view fileName) {
  const std::string upper = text::UpperCased(fileName);
  // Tested before the extension, so README.TXT ranks as kReadme, not kText.
  if (upper.rfind("README", 0) == 0) return DocumentCandidate::kReadme;
  const std::size_t dot = upper.rfind('.');
  if (dot != std::string::npos && upper.substr(dot + 1) == kTextDocumentExtension) return DocumentCandidate::kText;
  return DocumentCandidate::kNone;
}

}  // namespace td::install
