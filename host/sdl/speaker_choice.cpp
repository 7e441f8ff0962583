/*
 * Passes the speaker's calls on to one of two outputs. The first OpenOnce settles on pulse_ where
 * it is built in and the driver variable allows it, and on device_ otherwise. While on_pulse_ is
 * set, Tend checks whether the server turned out missing, and if so closes pulse_ and moves to
 * device_, handing over the tone kept in asked_.
 */
#include "host/sdl/speaker_choice.h"

#include <cstdlib>
#include <string_view>

#ifdef CUERPO_LIBPULSE
#include "host/sdl/pulse_speaker.h"
#endif

namespace host::sdl {

namespace {

std::unique_ptr<Speaker> PulseSpeakerIfBuilt() {
#ifdef CUERPO_LIBPULSE
  return std::make_unique<PulseSpeaker>();
#else
  return nullptr;
#endif
}

bool PulseMissing(Speaker& pulse) {
#ifdef CUERPO_LIBPULSE
  // The cast holds because pulse_ is only ever made by PulseSpeakerIfBuilt, under the same
  // condition.
  return static_cast<PulseSpeaker&>(pulse).Missing();
#else
  static_cast<void>(pulse);
  return true;
#endif
}

}  // namespace

bool PulseAllowedBy(const char* sdl_audio_driver) {
  if (sdl_audio_driver == nullptr) return true;
  const std::string_view drivers(sdl_audio_driver);
  // Without a comma, find gives npos and the whole value is taken: "pulseaudio,alsa" and
  // "pulseaudio" both pass, "alsa,pulseaudio" does not.
  const std::string_view first = drivers.substr(0, drivers.find(','));
  return first.empty() || first == "pulseaudio";
}

SpeakerChoice::SpeakerChoice() : pulse_(PulseSpeakerIfBuilt()) {}

SpeakerChoice::~SpeakerChoice() { Close(); }

void SpeakerChoice::SetTrace(EventTrace* trace) {
  device_.SetTrace(trace);
  if (pulse_ != nullptr) pulse_->SetTrace(trace);
}

void SpeakerChoice::OpenOnce() {
  if (tried_) return;
  tried_ = true;
  if (pulse_ != nullptr && PulseAllowedBy(std::getenv("SDL_AUDIODRIVER"))) {
    on_pulse_ = true;
    pulse_->OpenOnce();
    return;
  }
  OpenDevice();
}

void SpeakerChoice::OpenDevice() {
  device_.OpenOnce();
  // Tones asked while on_pulse_ was set never reached device_, so the last one is repeated here.
  device_.Sound(asked_);
}

void SpeakerChoice::Sound(uint16_t hz) {
  asked_ = hz;
  if (on_pulse_) {
    pulse_->Sound(hz);
  } else {
    device_.Sound(hz);
  }
}

void SpeakerChoice::PlayClip(std::string_view id, std::shared_ptr<const VoiceClip> clip) {
  // A clip asked before the output is known is not kept: lines come after
  // the opening pictures, by when it is.
  if (on_pulse_) {
    pulse_->PlayClip(id, std::move(clip));
  } else {
    device_.PlayClip(id, std::move(clip));
  }
}

void SpeakerChoice::Tend() {
  if (!on_pulse_) return device_.Tend();
  if (!PulseMissing(*pulse_)) return;
  // No pulse server answered: SDL may still find another output (ALSA).
  pulse_->Close();
  on_pulse_ = false;
  OpenDevice();
}

void SpeakerChoice::Close() {
  if (pulse_ != nullptr) pulse_->Close();
  device_.Close();
  on_pulse_ = false;
}

}  // namespace host::sdl
