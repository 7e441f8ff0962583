// The speaker as the machine uses it, whatever plays it: one frequency or
// silence, asked by the game thread without ever waiting for the sound.
// Two outputs play it: a libpulse stream of our own where a pulse server
// answers (host/sdl/pulse_speaker.h), SDL audio elsewhere
// (host/sdl/speaker_device.h); host/sdl/speaker_choice.h picks one.
#pragma once

#include <SDL_audio.h>

#include <cstdint>
#include <memory>
#include <string_view>

#include "host/common/event_trace.h"
#include "host/common/voice_pack.h"

namespace host::sdl {

class Speaker {
 public:
  virtual ~Speaker() = default;

  // Where the output says when it starts sounding a new frequency
  // ("sounding HZ"), loses or finds its sound again. Set before the first
  // OpenOnce, cleared after Close.
  virtual void SetTrace(EventTrace* trace) = 0;
  // Opens the output the first time it is called; later calls do nothing.
  // The speaker is silent without one.
  virtual void OpenOnce() = 0;
  // The frequency that sounds from now on; 0 is silence.
  virtual void Sound(uint16_t hz) = 0;
  // A voice clip through the same output, from its next buffer (`id` the
  // line's, a static string); a tone stops it (host/sdl/speaker_feed.h).
  // A null clip stops the one playing. Never waits.
  virtual void PlayClip(std::string_view id, std::shared_ptr<const VoiceClip> clip) = 0;
  // Called by the game thread at every read.
  virtual void Tend() = 0;
  virtual void Close() = 0;

  // SDL's audio devices coming and going, from the window's event queue.
  virtual void OnDeviceRemoved(SDL_AudioDeviceID /*id*/) {}
  virtual void OnDeviceAdded() {}
};

}  // namespace host::sdl
