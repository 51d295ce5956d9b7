/*
 * Computes MD5, SHA-1 and SHA-256 sums as lower-case hex text, for a file or for bytes in memory,
 * with Nettle doing the hashing. A file is read once in blocks, and each block goes to one Hasher
 * per requested kind, so several sums cost a single pass. The sums keep the order of the kinds
 * asked for.
 */
#include "platform/digest/file_digest.h"

#include <fcntl.h>
#include <nettle/md5.h>
#include <nettle/sha1.h>
#include <nettle/sha2.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace td::digest {
namespace {

// One hashing state behind the three kinds, so that the reading loop is
// written once.
class Hasher {
 public:
  explicit Hasher(Kind kind) : kind_(kind) {
    switch (kind_) {
      case Kind::kMd5: md5_init(&md5_); break;
      case Kind::kSha1: sha1_init(&sha1_); break;
      case Kind::kSha256: sha256_init(&sha256_); break;
    }
  }
  void update(const unsigned char* bytes, std::size_t length) {
    switch (kind_) {
      case Kind::kMd5: md5_update(&md5_, length, bytes); break;
      case Kind::kSha1: sha1_update(&sha1_, length, bytes); break;
      case Kind::kSha256: sha256_update(&sha256_, length, bytes); break;
    }
  }
  // Call it once, after the last update: Nettle's digest calls also reset the state, so a second
  // call would give the sum of no input.
  std::string hex() {
    // Sized for the longest digest; the shorter kinds fill only the first `length` bytes.
    unsigned char sum[SHA256_DIGEST_SIZE];
    const std::size_t length = HexLength(kind_) / 2;
    switch (kind_) {
      case Kind::kMd5: md5_digest(&md5_, length, sum); break;
      case Kind::kSha1: sha1_digest(&sha1_, length, sum); break;
      case Kind::kSha256: sha256_digest(&sha256_, length, sum); break;
    }
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
      // High half first: a byte of 0xA7 becomes "a7".
      text += kDigits[sum[i] >> 4];
      text += kDigits[sum[i] & 15];
    }
    return text;
  }

 private:
  Kind kind_;
  // Only the state that kind_ selects is initialised and used.
  md5_ctx md5_{};
  sha1_ctx sha1_{};
  sha256_ctx sha256_{};
};

}  // namespace

std::size_t HexLength(Kind kind) {
  switch (kind) {
    case Kind::kMd5: return 2 * MD5_DIGEST_SIZE;
    case Kind::kSha1: return 2 * SHA1_DIGEST_SIZE;
    case Kind::kSha256: break;
  }
  return 2 * SHA256_DIGEST_SIZE;
}

std::optional<std::vector<std::string>> OfFile(const std::string& path, const std::vector<Kind>& kinds) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  // Game files are read once front to back: tell the kernel so.
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  std::vector<Hasher> hashers(kinds.begin(), kinds.end());
  std::vector<unsigned char> block(256 << 10);
  bool failed = false;
  for (;;) {
    const ssize_t got = ::read(fd, block.data(), block.size());
    // A signal came before any byte was read, so the same read is tried again.
    if (got < 0 && errno == EINTR) continue;
    // An error leaves by the same break as the end of the file (0), so the descriptor is closed
    // either way; the flag then keeps a partial sum from being returned.
    if (got < 0) failed = true;
    if (got <= 0) break;
    for (Hasher& hasher : hashers) hasher.update(block.data(), static_cast<std::size_t>(got));
  }
  ::close(fd);
  if (failed) return std::nullopt;
  std::vector<std::string> sums;
  for (Hasher& hasher : hashers) sums.push_back(hasher.hex());
  return sums;
}

std::optional<std::string> OfFile(const std::string& path, Kind kind) {
  std::optional<std::vector<std::string>> sums = OfFile(path, std::vector<Kind>{kind});
  if (!sums) return std::nullopt;
  // One kind went in, so there is exactly one sum.
  return sums->front();
}

std::string OfBytes(const std::string& bytes, Kind kind) {
  Hasher hasher(kind);
  hasher.update(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  return hasher.hex();
}

}  // namespace td::digest
