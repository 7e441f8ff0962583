// The game's lines on their way to a host's voice, with the rules every
// host keeps: the switch ("v") in between, and speech stopped when a
// speaker tone starts and when the program leaves. A voice is told to stop
// only when it may still be speaking, so that the notes of a tune do not
// each cost it a stop. The game speaks Spanish; the gate gives the voice
// the line in the language being played (host/common/voice_lines.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "host/common/languages.h"

namespace host {

// What a host speaks with: speech-dispatcher, the browser's speech
// synthesis, a test's recording. Neither call may wait.
class Voice {
 public:
  virtual ~Voice() = default;
  // Starts saying the line, replacing whatever is being said.
  virtual void Say(std::string_view utf8) = 0;
  // Stops whatever is being said.
  virtual void Stop() = 0;
  // How long the voice would say the line, where it knows: a recorded
  // clip's length. None for a voice that speaks it as it goes.
  virtual std::optional<int64_t> LineMicroseconds(std::string_view utf8) const {
    (void)utf8;
    return std::nullopt;
  }
};

class SpeechGate {
 public:
  // `on`: the switch as the host starts.
  SpeechGate(Voice& voice, bool on, Language language = Language::kSpanish)
      : voice_(voice), on_(on), language_(language) {}

  // The game's line (Machine::Speak): said while the switch is on, in the
  // gate's language; an empty line stops speech, and so does a text that
  // the language has no line for.
  void Speak(std::string_view utf8);
  // A line that a tune follows `room_us` later (Machine::SpeakBeforeTune):
  // not started when the voice knows it would still be saying it then;
  // else as Speak.
  void SpeakBeforeTune(std::string_view utf8, int64_t room_us);
  // A speaker tone starts, or the program leaves: speech stops. A tone is
  // the feedback of an answer, so the question may be asked again after it.
  void Hush();
  // A tap on the doll, which is no answer, while the game asks: the game's
  // current question (the last of the three questions it said) is said
  // again, at most once until the next answer's tone or the game's next
  // line. Nothing while the switch is off or before the first question.
  void AskAgain();
  // Off stops what is being said; on says nothing until the game's next
  // line.
  void Switch(bool on);
  void Toggle() { Switch(!on_); }
  bool On() const { return on_; }
  Language Spoken() const { return language_; }
  void SetLanguage(Language language) { language_ = language; }

 private:
  Voice& voice_;
  bool on_;
  Language language_;
  bool may_be_speaking_ = false;
  std::string question_;  // as the game said it, in Spanish
  bool asked_again_ = false;
};

}  // namespace host
