#include "host/common/speech_gate.h"

#include "host/common/voice_lines.h"

namespace host {

void SpeechGate::Speak(std::string_view utf8) {
  const auto text = LineTextIn(utf8, language_);
  if (utf8.empty() || !on_ || !text) {
    Hush();
    return;
  }
  voice_.Say(*text);
  may_be_speaking_ = true;
}

void SpeechGate::Hush() {
  if (!may_be_speaking_) return;
  voice_.Stop();
  may_be_speaking_ = false;
}

void SpeechGate::Switch(bool on) {
  if (!on) Hush();
  on_ = on;
}

}  // namespace host
