// The speaker on the computer's sound output: an SDL audio device running
// the speaker synthesiser on its own thread. The game thread only says which
// frequency sounds; the audio thread picks it up at its next buffer (a few
// milliseconds), so a new note takes over without a break.
//
// Without a sound device the speaker is silent and nothing else changes: the
// game's notes last as long, since their timing is the clock's, not the
// sound's. A device that disappears mid-run (headphones pulled, a sound
// server killed or restarted) is closed, and from then on a thread of its
// own tries to open the default device again about once a second, so the
// game is never held up by a sound server that is slow or missing; the game
// thread takes the device over at its next read once one opened. (SDL does
// not always say when a device comes back: its PulseAudio driver reports a
// server's device removed, never one added.)
#pragma once

#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "host/common/event_trace.h"
#include "host/common/speaker_synth.h"

namespace host::sdl {

class SpeakerDevice {
 public:
  // At most this many frames per buffer: 256 at 48 kHz is 5.3 ms, so the
  // sound lags the game by about two buffers, under 12 ms.
  static constexpr int kBufferFrames = 256;
  static constexpr int kPreferredRate = 48000;
  // How often a lost device is looked for again.
  static constexpr std::chrono::milliseconds kRetryEvery{1000};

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
  void Sound(uint16_t hz);

  // Called by the game thread at every read: takes over a device that the
  // looking thread opened again, and holds the audio thread still while the
  // speaker is silent and its filters have rung down (see Fill).
  void Tend();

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
  struct Opened {
    SDL_AudioDeviceID id = 0;
    int rate = 0, frames = 0;
  };
  static void SDLCALL Fill(void* self, Uint8* stream, int bytes);
  // Opens the default device paused; {} when there is none.
  Opened OpenPaused();
  // Makes an opened device the speaker's and lets it play.
  void Start(const Opened& opened);
  void StartLooking();
  void StopLooking();
  void Look();

  EventTrace* trace_ = nullptr;
  std::atomic<uint16_t> requested_hz_{0};
  uint16_t sounding_hz_ = 0;  // audio thread only
  // Idle: the audio thread rendered only zeros for kQuietBuffers buffers
  // with nothing asked. The game thread then holds the device's lock, so
  // that the audio thread waits before its next buffer and neither it nor
  // the sound server wakes until the next tone lets it go.
  static constexpr int kQuietBuffers = 4;
  int quiet_buffers_ = 0;  // audio thread only
  std::atomic<bool> at_rest_{false};
  bool held_ = false;  // game thread: the device's lock is held
  std::unique_ptr<SpeakerSynth> synth_;
  SDL_AudioDeviceID device_ = 0;
  bool tried_ = false;
  bool subsystem_ = false;
  int rate_ = 0;
  int frames_ = 0;

  // The looking thread and what it found, under look_mutex_.
  std::thread looker_;
  std::mutex look_mutex_;
  std::condition_variable look_stop_;
  bool stop_looking_ = false;
  Opened found_;
  std::atomic<bool> found_ready_{false};
};

}  // namespace host::sdl
