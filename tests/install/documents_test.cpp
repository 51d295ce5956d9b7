// The document names ? shows and tarn check looks for, and the files tarn
// import takes as a patch's document.
#include "install/documents.h"

#include <gtest/gtest.h>

#include <string>

namespace td::install {
namespace {

TEST(DocumentsTest, NamesCarryTheNumberFromTheSecondOn) {
  EXPECT_EQ(DocumentName(1, "A01"), "README.A01");
  EXPECT_EQ(DocumentName(2, "A01"), "README2.A01");
  EXPECT_EQ(DocumentName(3, kTextDocumentExtension), "README3.TXT");
  EXPECT_EQ(DocumentName(1, "AB "), "README.AB ");  // an id of two letters keeps its blank
  EXPECT_EQ(DocumentName(1, ""), "README.");
}

TEST(DocumentsTest, AnAddonsOwnExtensionIsCharacters15To17OfItsCommand) {
  EXPECT_EQ(AddonDocumentExtension("CHOKAGE       CHK -nowait"), "CHK");
  EXPECT_EQ(AddonDocumentExtension("CHOKAGE       CH"), "CH");
  EXPECT_EQ(AddonDocumentExtension("CHOKAGE       "), "");
  EXPECT_EQ(AddonDocumentExtension(""), "");
}

TEST(DocumentsTest, ReadmeFilesComeBeforeOtherTextFiles) {
  struct Case {
    std::string name;
    DocumentCandidate kind;
  };
  const Case cases[] = {
      {"README", DocumentCandidate::kReadme},     {"readme.1st", DocumentCandidate::kReadme},
      {"ReadMe.txt", DocumentCandidate::kReadme}, {"notes.txt", DocumentCandidate::kText},
      {"A.B.TXT", DocumentCandidate::kText},      {"TXT", DocumentCandidate::kNone},
      {"notes.txt2", DocumentCandidate::kNone},   {"vswap.a01", DocumentCandidate::kNone},
      {"my readme", DocumentCandidate::kNone},
  };
  for (const Case& c : cases) EXPECT_EQ(DocumentCandidateOf(c.name), c.kind) << c.name;
  EXPECT_LT(DocumentCandidate::kReadme, DocumentCandidate::kText);  // the order tarn import ranks by
}

}  // namespace
}  // namespace td::install
