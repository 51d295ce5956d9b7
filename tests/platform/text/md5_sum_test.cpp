// MD5 against the test suite of RFC 1321, and the same digest whatever the
// pieces a long input is fed in.
#include "platform/text/md5_sum.h"

#include <gtest/gtest.h>

namespace td::text {
namespace {

TEST(Md5Sum, GivesTheDigestsOfTheReferenceSuite) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& [text, digest] : cases) EXPECT_EQ(Md5Hex(text), digest) << text;
}

// A million "a"s fed in pieces that cross the 64-byte blocks at every offset.
TEST(Md5Sum, PiecesOfAnySizeGiveTheDigestOfTheWhole) {
  Md5Sum sum;
  std::size_t fed = 0;
  for (std::size_t piece = 1; fed < 1000000; piece = piece % 131 + 1) {
    const std::size_t take = std::min(piece, 1000000 - fed);
    sum.add(std::string(take, 'a'));
    fed += take;
  }
  EXPECT_EQ(sum.hex(), "7707d6ae4e027c70eea2a935c2296f21");
}

}  // namespace
}  // namespace td::text
