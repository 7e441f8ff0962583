// The speaker through SDL audio (where no pulse server answers, where
// SDL_AUDIODRIVER names another driver, or in a build without libpulse): an
// SDL audio device running the speaker synthesiser on its own thread. The game thread only says
// which frequency sounds; the audio thread picks it up at its next buffer (a few milliseconds), so
// a new note takes over without a break.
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
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "host/common/event_trace.h"
#include "host/sdl/speaker.h"
#include "host/sdl/speaker_feed.h"

namespace host::sdl {

class SpeakerDevice final : public Speaker {
 public:
  // At most this many frames per buffer: 256 at 48 kHz is 5.3 ms, so the
  // sound lags the game by about two buffers, under 12 ms.
  static constexpr int kBufferFrames = 256;
  static constexpr int kPreferredRate = 48000;
  // How often a lost device is looked for again.
  static constexpr std::chrono::milliseconds kRetryEvery{1000};

  SpeakerDevice() = default;
  ~SpeakerDevice() override;
  SpeakerDevice(const SpeakerDevice&) = delete;
  SpeakerDevice& operator=(const SpeakerDevice&) = delete;

  // Opens the default output device the first time it is called, and says
  // in the trace whether there is one; later calls do nothing. The speaker
  // is silent without a device.
  void OpenOnce() override;
  // Opens the default output device; silent (and false) when there is none.
  bool Open();
  void Close() override;
  bool IsOpen() const { return device_ != 0; }

  void Sound(uint16_t hz) override;
  void PlayClip(std::string_view id, std::shared_ptr<const VoiceClip> clip) override;

  // Called by the game thread at every read: takes over a device that the
  // looking thread opened again, and holds the audio thread still while the
  // speaker is silent and its filters have rung down (see Fill).
  void Tend() override;

  void OnDeviceRemoved(SDL_AudioDeviceID id) override;
  void OnDeviceAdded() override;

  // "sounding HZ" is stamped as its buffer leaves the callback.
  void SetTrace(EventTrace* trace) override {
    trace_ = trace;
    feed_.SetTrace(trace);
  }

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
  SpeakerFeed feed_;  // rendered by the audio thread
  // Idle: the audio thread rendered only zeros for kQuietBuffers buffers
  // with nothing asked. The game thread then holds the device's lock, so
  // that the audio thread waits before its next buffer and neither it nor
  // the sound server wakes until the next tone lets it go.
  static constexpr int kQuietBuffers = 4;
  std::atomic<bool> at_rest_{false};
  bool held_ = false;  // game thread: the device's lock is held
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
