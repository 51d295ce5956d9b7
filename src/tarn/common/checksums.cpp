/*
 * Picks the digest by the kind's exact name, so "SHA1" or "sha-256" gives "" like any other
 * unknown kind.
 */
#include "tarn/common/checksums.h"

#include "platform/digest/file_digest.h"

namespace td::tarn {

std::string ChecksumOf(const std::string& bytes, const std::string& kind) {
  if (kind == "md5") return digest::OfBytes(bytes, digest::Kind::kMd5);
  if (kind == "sha1") return digest::OfBytes(bytes, digest::Kind::kSha1);
  if (kind == "sha256") return digest::OfBytes(bytes, digest::Kind::kSha256);
  return "";
}

}  // namespace td::tarn
