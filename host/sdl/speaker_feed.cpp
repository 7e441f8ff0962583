/*
 * Renders the frequency asked last, retuning the synthesiser only when it changes, and counts the
 * silent frames. Start must come before Render, which uses synth_ unchecked.
 */
#include "host/sdl/speaker_feed.h"

#include "host/common/trace_lines.h"

namespace host::sdl {

void SpeakerFeed::Start(int rate) {
  synth_ = std::make_unique<SpeakerSynth>(rate);
  sounding_ = 0;
  quiet_frames_ = 0;
}

void SpeakerFeed::Render(float* out, size_t frames) {
  const uint16_t hz = Asked();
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
  // Asking for silence is not enough: one non-zero sample, as while the filters ring down, puts
  // the count back to 0.
  bool quiet = hz == 0;
  for (size_t n = 0; quiet && n < frames; ++n) quiet = out[n] == 0.0f;
  quiet_frames_ = quiet ? quiet_frames_ + static_cast<long long>(frames) : 0;
  if (changed && trace_ != nullptr && trace_->On()) trace_->Line(SoundingTraceLine(hz));
}

}  // namespace host::sdl
