#pragma once
// Which files are the documents of a patch and of an add-on, the ones ? in
// a patch list and in the add-on menu shows: up to three, README, README2
// and README3, with an extension. A patch's carry its id (README.<id>, in
// the game folder); an add-on's carry its own extension, or TXT. tarn check
// looks for the same names, and tarn import picks the file that becomes a
// patch's README.<id>.
#include <string>
#include <string_view>

namespace td::install {

inline constexpr int kDocumentsPerEntry = 3;
// The document `number` (1 to 3) with the extension: README.<extension>,
// README2.<extension>, README3.<extension>. The extension is kept as it
// stands, blanks and all ("README." is README to DOS).
std::string DocumentName(int number, std::string_view extension);

// An add-on's own document extension: characters 15 to 17 of its command
// (empty for a shorter command). Without README.<own> an add-on's documents
// are the README*.TXT ones.
std::string AddonDocumentExtension(std::string_view command);
inline constexpr std::string_view kTextDocumentExtension = "TXT";

// How well a file of a patch's source serves as its document: a README*
// file before any other *.TXT file (in any case); kNone for the rest.
enum class DocumentCandidate { kReadme, kText, kNone };
DocumentCandidate DocumentCandidateOf(std::string_view fileName);

}  // namespace td::install
