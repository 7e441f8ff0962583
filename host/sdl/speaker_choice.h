// Picks what plays the speaker. A libpulse stream of our own where a pulse
// server answers (PulseAudio, or PipeWire through pipewire-pulse), because
// only it can rest: corked at rest, the server does nothing while the game
// waits (SDL 2.26 keeps a paused stream writing silence). SDL audio
// everywhere else: where no pulse server answers the first connection,
// where SDL_AUDIODRIVER names another driver than SDL's "pulseaudio" (the
// tests' "dummy"), and in a build without libpulse.
//
// Whether a server answers is known only after the game goes on; the game
// thread never waits for it. Until then a tone asked is kept, and played
// by whichever output turns out to be the speaker.
#pragma once

#include <cstdint>
#include <memory>

#include "host/sdl/speaker.h"
#include "host/sdl/speaker_device.h"

namespace host::sdl {

// Whether the value of SDL_AUDIODRIVER (null when unset) lets the speaker
// use a pulse server: unset, empty, or a list whose first driver is SDL's
// pulseaudio.
bool PulseAllowedBy(const char* sdl_audio_driver);

class SpeakerChoice final : public Speaker {
 public:
  SpeakerChoice();
  ~SpeakerChoice() override;
  SpeakerChoice(const SpeakerChoice&) = delete;
  SpeakerChoice& operator=(const SpeakerChoice&) = delete;

  void SetTrace(EventTrace* trace) override;
  void OpenOnce() override;
  void Sound(uint16_t hz) override;
  void PlayClip(std::string_view id, std::shared_ptr<const VoiceClip> clip) override;
  // Also turns to SDL audio once the pulse server turned out missing.
  void Tend() override;
  void Close() override;
  void OnDeviceRemoved(SDL_AudioDeviceID id) override { device_.OnDeviceRemoved(id); }
  void OnDeviceAdded() override { device_.OnDeviceAdded(); }

 private:
  void OpenDevice();

  SpeakerDevice device_;
  std::unique_ptr<Speaker> pulse_;  // null in a build without libpulse
  bool tried_ = false;
  bool on_pulse_ = false;
  uint16_t asked_ = 0;
};

}  // namespace host::sdl
