/*
 * Remembers when the game last said something and keeps a band's word back until kGameLineUs has
 * passed: after a line at 0, 1,999,999 is still quiet and 2,000,000 speaks.
 */
#include "host/common/scan_words.h"

#include "host/common/scan_bands.h"
#include "host/common/voice_lines.h"

namespace host {

void ScanWords::GameSaid(std::string_view utf8, int64_t now_us) {
  if (!utf8.empty()) game_said_us_ = now_us;
}

std::string_view ScanWords::BandLit(int band, bool tone, int64_t now_us) {
  if (tone || band < 0 || band >= kScanBandCount) return {};
  if (game_said_us_ && now_us - *game_said_us_ < kGameLineUs) return {};
  const auto line = VoiceLineById(kScanBands[band].line_id);
  if (!line) return {};
  speech_.Speak(line->spanish);
  return line->spanish;
}

}  // namespace host
