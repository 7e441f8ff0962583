// The speaker synthesiser as a stream of samples for a sound output's own
// thread. The game thread asks for a frequency; the output's thread renders
// its buffers with whatever was asked last, says in the trace when a new
// frequency first sounds ("sounding HZ", stamped as its buffer is handed
// on), and counts how long the output has been exact silence, so that it
// can stop asking for sound at rest.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "host/common/event_trace.h"
#include "host/common/speaker_synth.h"

namespace host::sdl {

class SpeakerFeed {
 public:
  // Any thread: 0 is silence.
  void Ask(uint16_t hz) { asked_.store(hz, std::memory_order_relaxed); }
  uint16_t Asked() const { return asked_.load(std::memory_order_relaxed); }

  // The output's thread, or any thread while the output does not run.
  // A fresh synthesiser at the output's rate, nothing sounding.
  void Start(int rate);
  void Stop() { synth_.reset(); }
  bool Started() const { return synth_ != nullptr; }
  void SetTrace(EventTrace* trace) { trace_ = trace; }

  // Renders the next `frames` mono samples; needs Start.
  void Render(float* out, size_t frames);
  // Frames of exact zeros, with silence asked, rendered one after the
  // other up to now: the speaker is off and its filters have rung down.
  long long QuietFrames() const { return quiet_frames_; }

 private:
  std::atomic<uint16_t> asked_{0};
  EventTrace* trace_ = nullptr;
  std::unique_ptr<SpeakerSynth> synth_;
  uint16_t sounding_ = 0;
  long long quiet_frames_ = 0;
};

}  // namespace host::sdl
