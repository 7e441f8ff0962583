// libFuzzer target for the PCX decoder: any bytes at all, as the file a
// parent or a broken copy could leave in place of a picture. Besides the
// sanitizers' own findings, the run stops at anything PcxDecodingFault
// reports. The position comes from the input's length, so that mutations
// cover the game's own positions, the screen's edges and places off it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <span>
#include <string>

#include "pcx_oracle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const PcxPosition at = kPcxTryPositions[size % std::size(kPcxTryPositions)];
  const std::string fault = PcxDecodingFault(std::span<const uint8_t>(data, size), at);
  if (!fault.empty()) {
    std::fprintf(stderr, "pcx fuzzer: %s (left %d, top %d)\n", fault.c_str(), at.left, at.top);
    std::abort();
  }
  return 0;
}
