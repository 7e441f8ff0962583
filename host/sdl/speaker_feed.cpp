/*
 * Renders tones and voice clips into the buffers of a sound output. The asking side leaves a
 * frequency in an atomic and a clip under clip_mutex_; Render, on the output's thread, picks both
 * up once per buffer, fills the buffer from the synthesiser, adds the clip and counts the silence.
 * Start has to come before Render, since it makes the synthesiser.
 */
#include "host/sdl/speaker_feed.h"

#include <string>

#include "host/common/trace_lines.h"

namespace host::sdl {

void SpeakerFeed::Start(int rate) {
  synth_ = std::make_unique<SpeakerSynth>(rate);
  sounding_ = 0;
  quiet_frames_ = 0;
}

void SpeakerFeed::PlayClip(std::string_view id, std::shared_ptr<const VoiceClip> clip) {
  std::lock_guard lock(clip_mutex_);
  // A stop with nothing asked nor playing leaves the output as it is.
  if (clip == nullptr && asked_clip_ == nullptr && !clip_playing_.load(std::memory_order_relaxed)) {
    return;
  }
  asked_clip_id_ = id;
  asked_clip_ = std::move(clip);
  clip_coming_.store(asked_clip_ != nullptr, std::memory_order_relaxed);
  // Set last, with release, so that the thread that sees it also sees the id and the clip written
  // above.
  clip_asked_.store(true, std::memory_order_release);
}

void SpeakerFeed::TakeAskedClip() {
  if (!clip_asked_.load(std::memory_order_acquire)) return;
  std::unique_lock lock(clip_mutex_, std::try_to_lock);
  if (!lock.owns_lock()) return;  // taken at the next buffer
  // Ended while clip_id_ still names the old clip, so that the trace line carries the right id.
  if (clip_ != nullptr) EndClip("stopped");
  clip_id_ = asked_clip_id_;
  clip_ = std::move(asked_clip_);
  clip_position_ = 0;
  clip_playing_.store(clip_ != nullptr, std::memory_order_relaxed);
  clip_coming_.store(false, std::memory_order_relaxed);
  clip_asked_.store(false, std::memory_order_relaxed);
  if (clip_ != nullptr && trace_ != nullptr && trace_->On()) {
    trace_->Line("clip " + std::string(clip_id_));
  }
}

void SpeakerFeed::EndClip(const char* how) {
  if (trace_ != nullptr && trace_->On()) {
    trace_->Line("clip " + std::string(clip_id_) + " " + how);
  }
  clip_.reset();
  clip_playing_.store(false, std::memory_order_relaxed);
}

void SpeakerFeed::MixClip(float* out, size_t frames) {
  // Linear interpolation from the clip's rate to the output's: the clips
  // are speech at 8 to 48 kHz, whose little energy above a few kHz leaves
  // nothing audible of what this lets through.
  const std::vector<int16_t>& samples = clip_->samples;
  // Clip samples per output frame: a 16000 Hz clip on a 48000 Hz output moves on by a third of a
  // sample each frame.
  const double step = static_cast<double>(clip_->rate) / synth_->SampleRate();
  constexpr float kScale = 1.0f / 32768.0f;
  for (size_t n = 0; n < frames; ++n) {
    const auto at = static_cast<size_t>(clip_position_);
    // EndClip may free the samples referred to here, so the loop must leave at once; the rest of
    // the buffer keeps the synthesiser's sound alone.
    if (at >= samples.size()) return EndClip("ended");
    const double fraction = clip_position_ - static_cast<double>(at);
    // The last sample is interpolated towards zero: 3000 at a fraction of 0.5 gives 1500.
    const float next = at + 1 < samples.size() ? samples[at + 1] : 0.0f;
    out[n] += kScale * static_cast<float>(samples[at] + (next - samples[at]) * fraction);
    clip_position_ += step;
  }
}

void SpeakerFeed::Render(float* out, size_t frames) {
  const uint16_t hz = Asked();
  // A tone stops the clip before it sounds.
  if (hz != 0) {
    // A clip asked together with a tone is taken only to be ended on the next line, before any of
    // it is mixed.
    if (clip_asked_.load(std::memory_order_relaxed)) TakeAskedClip();
    if (clip_ != nullptr) EndClip("stopped");
  } else {
    TakeAskedClip();
  }
  const bool changed = hz != sounding_;
  if (changed) {
    if (hz == 0) {
      synth_->Silence();
    } else {
      synth_->SetTone(hz);
    }
    sounding_ = hz;
  }
  synth_->Render(out, frames);
  if (clip_ != nullptr) MixClip(out, frames);
  // A request left untaken because the lock was busy also counts as not quiet, so the output does
  // not come to rest over it.
  bool quiet = hz == 0 && clip_ == nullptr && !clip_asked_.load(std::memory_order_relaxed);
  // One sample other than zero resets the count, so ringing filters delay rest. Four quiet buffers
  // of 256 frames make 1024.
  for (size_t n = 0; quiet && n < frames; ++n) quiet = out[n] == 0.0f;
  quiet_frames_ = quiet ? quiet_frames_ + static_cast<long long>(frames) : 0;
  if (changed && trace_ != nullptr && trace_->On()) trace_->Line(SoundingTraceLine(hz));
}

}  // namespace host::sdl
