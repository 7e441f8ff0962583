// The speaker on the computer's sound output: an SDL audio device running
// the speaker synthesiser on its own thread. The game thread only says which
// frequency sounds; the audio thread picks it up at its next buffer (a few
// milliseconds), so a new note takes over without a break.
//
// Without a sound device the speaker is silent and nothing else changes: the
// game's notes last as long, since their timing is the clock's, not the
// sound's. A device that disappears mid-run (headphones pulled, a sound
// server restarted) is closed and, when a device comes back, opened again.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <memory>

#include "host/event_trace.h"
#include "host/speaker_synth.h"

namespace host::sdl {

class SpeakerDevice {
 public:
  // At most this many frames per buffer: 256 at 48 kHz is 5.3 ms, so the
  // sound lags the game by about two buffers, under 12 ms.
  static constexpr int kBufferFrames = 256;
  static constexpr int kPreferredRate = 48000;

  SpeakerDevice() = default;
  ~SpeakerDevice();
  SpeakerDevice(const SpeakerDevice&) = delete;
  SpeakerDevice& operator=(const SpeakerDevice&) = delete;

  // Opens the default output device the first time it is called, and says
  // in the trace whether there is one; later calls do nothing. The speaker
  // is silent without a device.
  void OpenOnce();
  // Opens the default output device; silent (and false) when there is none.
  bool Open();
  void Close();
  bool IsOpen() const { return device_ != 0; }

  // 0 is silence.
  void Sound(uint16_t hz) { requested_hz_.store(hz, std::memory_order_relaxed); }

  // Device events from the window's event queue.
  void OnDeviceRemoved(SDL_AudioDeviceID id);
  void OnDeviceAdded();

  // Where the audio thread says when it starts sounding a new frequency
  // ("sounding HZ", stamped as its buffer leaves the callback). Set before
  // Open, cleared after Close.
  void SetTrace(EventTrace* trace) { trace_ = trace; }

  int Rate() const { return rate_; }
  int BufferFrames() const { return frames_; }

 private:
  static void SDLCALL Fill(void* self, Uint8* stream, int bytes);

  EventTrace* trace_ = nullptr;
  std::atomic<uint16_t> requested_hz_{0};
  uint16_t sounding_hz_ = 0;  // audio thread only
  std::unique_ptr<SpeakerSynth> synth_;
  SDL_AudioDeviceID device_ = 0;
  bool lost_ = false;
  bool tried_ = false;
  bool subsystem_ = false;
  int rate_ = 0;
  int frames_ = 0;
};

}  // namespace host::sdl
