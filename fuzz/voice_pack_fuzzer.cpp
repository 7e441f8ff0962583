// The voice pack reader under libFuzzer: any bytes at all end in a whole
// pack within the limits, or in a refusal that says something.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "host/common/voice_pack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const host::VoicePackRead read = host::ReadVoicePack(std::span<const uint8_t>(data, size));
  if (!read.pack) {
    if (read.refusal.empty()) std::abort();
    return 0;
  }
  for (const host::VoiceClip& clip : read.pack->clips) {
    if (clip.rate < host::kClipLowestRate || clip.rate > host::kClipHighestRate) std::abort();
    if (clip.samples.empty()) std::abort();
    if (clip.samples.size() > static_cast<size_t>(clip.rate) * host::kClipMostSeconds) std::abort();
  }
  return 0;
}
