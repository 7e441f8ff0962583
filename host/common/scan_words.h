// Each band's word said as the scanning light reaches it ("¡Las piernas!"),
// through the speech gate and so through every voice source a line has (a
// recorded pack covers it too). The game's own lines come first: a band's
// word is not said over a tone, nor while the game's last line may still be
// heard (the question said as the game starts asking, a part's name after a
// right answer).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "host/common/speech_gate.h"

namespace host {

class ScanWords {
 public:
  // How long after the game's own line a band's word keeps quiet: the
  // game's lines are short sentences, said within this.
  static constexpr int64_t kGameLineUs = 2'000'000;

  explicit ScanWords(SpeechGate& speech) : speech_(speech) {}

  // The game said a line (an empty one is a stop, and does not count).
  void GameSaid(std::string_view utf8, int64_t now_us);
  // Band `band` (0..5) lit; `tone` while the speaker sounds. Returns the
  // line said, or empty when it kept quiet.
  std::string_view BandLit(int band, bool tone, int64_t now_us);

 private:
  SpeechGate& speech_;
  std::optional<int64_t> game_said_us_;
};

}  // namespace host
