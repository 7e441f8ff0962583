// The speaker synthesiser as a stream of samples for a sound output's own
// thread. The game thread asks for a frequency; the output's thread renders
// its buffers with whatever was asked last, says in the trace when a new
// frequency first sounds ("sounding HZ", stamped as its buffer is handed
// on), and counts how long the output has been exact silence, so that it
// can stop asking for sound at rest.
//
// A voice clip plays through the same stream, mixed after the speaker: a
// line of a voice pack is heard from the output's next buffer, and a tone
// stops it at the first sample of the buffer where the tone is asked, so
// that a line never sounds over a tone whatever the game thread does. The
// trace says "clip ID" as its first buffer is handed on, and "clip ID
// ended" or "clip ID stopped" (a tone, or a stop asked) after its last.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>

#include "host/common/event_trace.h"
#include "host/common/speaker_synth.h"
#include "host/common/voice_pack.h"

namespace host::sdl {

class SpeakerFeed {
 public:
  // Any thread: 0 is silence.
  void Ask(uint16_t hz) { asked_.store(hz, std::memory_order_relaxed); }
  uint16_t Asked() const { return asked_.load(std::memory_order_relaxed); }
  // Any thread: the clip plays from its start at the next buffer, in place
  // of one playing; `id` is the line's (a static string). A null clip, or
  // StopClip, stops the one playing.
  void PlayClip(std::string_view id, std::shared_ptr<const VoiceClip> clip);
  void StopClip() { PlayClip({}, nullptr); }
  // Whether the output has something to play: a tone asked, or a clip
  // asked or playing.
  bool Wanted() const {
    return Asked() != 0 || clip_coming_.load(std::memory_order_relaxed) ||
           clip_playing_.load(std::memory_order_relaxed);
  }

  // The output's thread, or any thread while the output does not run.
  // A fresh synthesiser at the output's rate, nothing sounding.
  void Start(int rate);
  void Stop() { synth_.reset(); }
  bool Started() const { return synth_ != nullptr; }
  void SetTrace(EventTrace* trace) { trace_ = trace; }

  // Renders the next `frames` mono samples; needs Start.
  void Render(float* out, size_t frames);
  // Frames of exact zeros, with silence asked and no clip, rendered one after the
  // other up to now: the speaker is off and its filters have rung down.
  long long QuietFrames() const { return quiet_frames_; }

 private:
  std::atomic<uint16_t> asked_{0};
  EventTrace* trace_ = nullptr;
  // The output's thread: takes a clip asked, mixes the one playing.
  void TakeAskedClip();
  void MixClip(float* out, size_t frames);
  void EndClip(const char* how);

  std::unique_ptr<SpeakerSynth> synth_;
  // The clip asked, under clip_mutex_ (the output's thread only tries it,
  // never waits on it); clip_asked_ says a clip or a stop is there to take,
  // clip_coming_ that it is a clip.
  std::mutex clip_mutex_;
  std::string_view asked_clip_id_;
  std::shared_ptr<const VoiceClip> asked_clip_;
  std::atomic<bool> clip_asked_{false};
  std::atomic<bool> clip_coming_{false};
  std::atomic<bool> clip_playing_{false};  // written by the output's thread
  // The clip playing, on the output's thread.
  std::string_view clip_id_;
  std::shared_ptr<const VoiceClip> clip_;
  double clip_position_ = 0;  // in the clip's samples
  uint16_t sounding_ = 0;
  long long quiet_frames_ = 0;
};

}  // namespace host::sdl
