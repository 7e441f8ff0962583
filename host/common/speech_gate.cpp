#include "host/common/speech_gate.h"

#include "host/common/voice_lines.h"

namespace host {

namespace {

// Whether the game's line is one of its three questions.
bool IsQuestion(std::string_view spanish) {
  const auto line = VoiceLineSaid(spanish);
  return line && (line->id == "falta" || line->id == "armar" || line->id == "esto");
}

}  // namespace

void SpeechGate::Speak(std::string_view utf8) {
  // The question in force is the game's, whether or not it is heard: a
  // tap after the switch goes on again asks it.
  if (IsQuestion(utf8)) question_ = utf8;
  asked_again_ = false;
  const auto text = LineTextIn(utf8, language_);
  if (utf8.empty() || !on_ || !text) {
    Hush();
    return;
  }
  voice_.Say(*text);
  may_be_speaking_ = true;
}

void SpeechGate::SpeakBeforeTune(std::string_view utf8, int64_t room_us) {
  const auto text = LineTextIn(utf8, language_);
  if (on_ && text) {
    const std::optional<int64_t> length = voice_.LineMicroseconds(*text);
    if (length && *length > room_us) {
      // Not started: what was being said stops, as for any new line.
      asked_again_ = false;
      Hush();
      return;
    }
  }
  Speak(utf8);
}

void SpeechGate::Hush() {
  asked_again_ = false;
  if (!may_be_speaking_) return;
  voice_.Stop();
  may_be_speaking_ = false;
}

void SpeechGate::AskAgain() {
  if (!on_ || question_.empty() || asked_again_) return;
  const auto text = LineTextIn(question_, language_);
  if (!text) return;
  asked_again_ = true;
  voice_.Say(*text);
  may_be_speaking_ = true;
}

void SpeechGate::Switch(bool on) {
  if (!on) Hush();
  on_ = on;
}

}  // namespace host
