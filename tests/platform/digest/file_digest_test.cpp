// Checksums of files: the published test vectors of the three kinds, and a
// file larger than one read, checked against the system's own md5sum and
// sha256sum.
#include "platform/digest/file_digest.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "support/temp_folder.h"

namespace td::digest {
namespace {

// Runs a shell command and keeps its output up to the first space. The sum tools print the digest,
// a space and then the file name, so what is left is the bare digest. If the pipe can't be opened
// the result is empty, and output without a space comes back whole.
std::string CommandOutput(const std::string& command) {
  std::string text;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return text;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) text += buffer;
  pclose(pipe);
  return text.substr(0, text.find(' '));
}

TEST(FileDigest, TheKnownVectors) {
  const struct {
    Kind kind;
    const char* empty;
    const char* abc;
  } cases[] = {
      {Kind::kMd5, "d41d8cd98f00b204e9800998ecf8427e", "900150983cd24fb0d6963f7d28e17f72"},
      {Kind::kSha1, "da39a3ee5e6b4b0d3255bfef95601890afd80709", "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {Kind::kSha256, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
       "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
  };
  test::TempFolder folder;
  folder.write("empty", "");
  folder.write("abc", "abc");
  for (const auto& c : cases) {
    EXPECT_EQ(OfBytes("", c.kind), c.empty);
    EXPECT_EQ(OfBytes("abc", c.kind), c.abc);
    EXPECT_EQ(OfFile(folder.at("empty"), c.kind), std::optional<std::string>(c.empty));
    EXPECT_EQ(OfFile(folder.at("abc"), c.kind), std::optional<std::string>(c.abc));
    // The "abc" digest gives the expected length in hex digits: 32 for MD5, 40 for SHA-1, 64 for
    // SHA-256.
    EXPECT_EQ(HexLength(c.kind), std::string(c.abc).size());
  }
}

// MD5 against the test suite of RFC 1321, from memory and from a file, and
// a million "a"s, whose file takes several reads.
TEST(FileDigest, Md5GivesTheDigestsOfTheReferenceSuite) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
      {std::string(1000000, 'a'), "7707d6ae4e027c70eea2a935c2296f21"},
  };
  test::TempFolder folder;
  for (const auto& [bytes, md5] : cases) {
    // Cut to 80 characters so that a failure on the million-byte case doesn't print all of it; the
    // 80-digit case still shows whole.
    SCOPED_TRACE(bytes.substr(0, 80));
    EXPECT_EQ(OfBytes(bytes, Kind::kMd5), md5);
    folder.write("input", bytes);
    EXPECT_EQ(OfFile(folder.at("input"), Kind::kMd5), std::optional<std::string>(md5));
  }
}

TEST(FileDigest, AFileOfManyReadsAsTheSystemToolsSumIt) {
  test::TempFolder folder;
  // That is 790529 bytes, one more than a multiple of the 64-byte block of MD5 and SHA-256, so the
  // last block is nearly empty and has to be padded.
  std::string bytes(3 * 256 * 1024 + 4097, '\0');
  unsigned state = 7;
  for (char& c : bytes) {
    // A fixed seed and wrapping unsigned arithmetic give the same bytes on every run. The byte is
    // taken from bit 16 up because the low bits of such a generator repeat after a short cycle.
    state = state * 1103515245 + 12345;
    c = static_cast<char>(state >> 16);
  }
  folder.write("data", bytes);
  const std::string path = folder.at("data");
  const std::string md5sum = CommandOutput("md5sum '" + path + "'");
  const std::string sha256sum = CommandOutput("sha256sum '" + path + "'");
  // Checked first, so that a missing tool stops the test here instead of showing up as a wrong
  // digest.
  ASSERT_EQ(md5sum.size(), 32u) << "md5sum is part of coreutils";
  EXPECT_EQ(OfFile(path, Kind::kMd5), std::optional<std::string>(md5sum));
  EXPECT_EQ(OfFile(path, Kind::kSha256), std::optional<std::string>(sha256sum));
  EXPECT_EQ(OfBytes(bytes, Kind::kMd5), md5sum);
}

TEST(FileDigest, NoChecksumOfWhatCannotBeRead) {
  test::TempFolder folder;
  folder.makeFolder("a folder");
  EXPECT_EQ(OfFile(folder.at("missing"), Kind::kMd5), std::nullopt);
  // On Linux a folder can be opened for reading and fails only at the read, so this takes another
  // error path than the missing file.
  EXPECT_EQ(OfFile(folder.at("a folder"), Kind::kMd5), std::nullopt);
}

}  // namespace
}  // namespace td::digest
