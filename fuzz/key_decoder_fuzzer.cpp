// The key decoder over terminal input cut into reads of 1 to 16 bytes, each
// drained of its keys, some as if the input had then gone idle. The cuts and
// idle marks come from the end of the input, the bytes from its front.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "platform/terminal/key_decoder.h"

namespace td::fuzz {
namespace {

struct Read {
  std::string bytes;
  bool idleAfter;
};

// Takes every key the decoder has; a key takes at least one byte, so there
// can never be more keys than bytes fed.
void Drain(KeyDecoder& decoder, bool idle, std::size_t bytesFed, std::vector<KeyCode>& keys) {
  while (std::optional<KeyCode> key = decoder.next(idle)) {
    Require(*key != 0, "a decoded key is never 0");
    keys.push_back(*key);
    Require(keys.size() <= bytesFed, "every key takes at least one byte");
  }
  // Idle input ends every sequence, so nothing can be waiting any more.
  if (idle) Require(!decoder.hasPending(), "idle input leaves no bytes held back");
}

// Decodes the reads, with their idle marks or (`neverIdle`) with the input
// going idle only after the last one.
std::vector<KeyCode> Decode(const std::vector<Read>& reads, bool neverIdle) {
  KeyDecoder decoder;
  std::vector<KeyCode> keys;
  std::size_t fed = 0;
  for (const Read& read : reads) {
    decoder.feed(read.bytes);
    fed += read.bytes.size();
    Drain(decoder, read.idleAfter && !neverIdle, fed, keys);
  }
  Drain(decoder, true, fed, keys);
  return keys;
}

}  // namespace
}  // namespace td::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace td::fuzz;
  FuzzedDataProvider input(data, size);
  std::vector<Read> reads;
  std::string all;
  while (input.remaining_bytes() > 0) {
    auto length = input.ConsumeIntegralInRange<std::size_t>(1, 16);
    bool idle = input.ConsumeBool();
    reads.push_back({input.ConsumeBytesAsString(length), idle});
    all += reads.back().bytes;
  }
  Decode(reads, false);
  // Without idle pauses, where the reads are cut changes no key.
  Require(Decode(reads, true) == Decode({{all, false}}, true), "cutting the input changes no key");
  return 0;
}
