/*
 * Passes lines to the voice while switched on, and remembers whether a stop may still be needed.
 */
#include "host/common/speech_gate.h"

namespace host {

void SpeechGate::Speak(std::string_view utf8) {
  if (utf8.empty() || !on_) {
    Hush();
    return;
  }
  voice_.Say(utf8);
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
