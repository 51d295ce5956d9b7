#pragma once
// MD5 of a byte stream, fed in pieces: what tells a game's data files apart
// from others of the same name and size. Not for anything that must resist
// a forger: the checksums it is compared with are MD5's.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace td::text {

class Md5Sum {
 public:
  Md5Sum();
  void add(std::string_view bytes);
  // The digest in lower-case hex, as md5sum prints it; the sum is spent then.
  std::string hex();

 private:
  void block(const unsigned char* bytes);

  std::array<std::uint32_t, 4> state_;
  std::array<unsigned char, 64> pending_{};
  std::size_t pendingSize_ = 0;
  std::uint64_t length_ = 0;
};

// The hex digest of one text.
std::string Md5Hex(std::string_view bytes);

}  // namespace td::text
