#include "host/sdl/pulse_speaker.h"

#include <pulse/operation.h>
#include <pulse/proplist.h>
#include <pulse/rtclock.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace host::sdl {

namespace {

constexpr const char* kStreamName = "speaker";

// The operations asked of a stream need no answer: the stream's own state
// says when something went wrong.
void Forget(pa_operation* operation) {
  if (operation != nullptr) pa_operation_unref(operation);
}

}  // namespace

void PulseSpeaker::SetTrace(EventTrace* trace) {
  trace_ = trace;
  feed_.SetTrace(trace);
}

void PulseSpeaker::OpenOnce() {
  if (opened_) return;
  opened_ = true;
  server_.Start(*this);
}

void PulseSpeaker::Sound(uint16_t hz) {
  feed_.Ask(hz);
  // Silence needs nothing now: the next buffer the server asks for is
  // silent, and the stream rests once the silence has lasted.
  if (hz != 0) server_.Wake();
}

void PulseSpeaker::PlayClip(std::string_view id, std::shared_ptr<const VoiceClip> clip) {
  const bool sound = clip != nullptr;
  feed_.PlayClip(id, std::move(clip));
  // A clip wakes the stream like a tone; a stop is heard at the next buffer.
  if (sound) server_.Wake();
}

void PulseSpeaker::Close() {
  closing_ = true;
  server_.Stop();
  closing_ = false;
  opened_ = false;
}

void PulseSpeaker::Trace(const char* line) {
  if (trace_ != nullptr && trace_->On()) trace_->Line(line);
}

void PulseSpeaker::Connected(pa_context* context) {
  context_ = context;
  // The stream takes the server's own rate, so that the server has nothing
  // to convert.
  Forget(pa_context_get_server_info(context, &PulseSpeaker::OnServerInfo, this));
}

void PulseSpeaker::OnServerInfo(pa_context* context, const pa_server_info* info, void* self) {
  auto* speaker = static_cast<PulseSpeaker*>(self);
  if (context != speaker->context_) return;
  speaker->rate_ = info != nullptr && info->sample_spec.rate > 0
                       ? static_cast<int>(info->sample_spec.rate)
                       : 48000;
  // pipewire-pulse names itself "PulseAudio (on PipeWire 0.3.65)".
  speaker->rest_at_resting_latency_ = info == nullptr || info->server_name == nullptr ||
                                      std::strstr(info->server_name, "PipeWire") == nullptr;
  speaker->MakeStream();
}

void PulseSpeaker::MakeStream() {
  if (context_ == nullptr || stream_ != nullptr || rate_ == 0) return;
  const pa_sample_spec spec{PA_SAMPLE_FLOAT32NE, static_cast<uint32_t>(rate_), 1};
  pa_proplist* properties = pa_proplist_new();
  pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "game");
  stream_ = pa_stream_new_with_proplist(context_, kStreamName, &spec, nullptr, properties);
  pa_proplist_free(properties);
  if (stream_ == nullptr) return server_.RetrySoon();
  pa_stream_set_state_callback(stream_, &PulseSpeaker::OnStreamState, this);
  pa_stream_set_write_callback(stream_, &PulseSpeaker::OnWriteAsked, this);
  // It starts as if a tone had just ended: playing silence, it rests
  // after kRestAfter like any other silence.
  const pa_buffer_attr asked = BufferAsked(false);
  corked_ = false;
  const auto flags = PA_STREAM_ADJUST_LATENCY;
  if (pa_stream_connect_playback(stream_, nullptr, &asked, flags, nullptr, nullptr) < 0) {
    FreeStream();
    server_.RetrySoon();
  }
}

void PulseSpeaker::FreeStream() {
  playing_ = false;
  wake_waiting_ = false;
  StopWakeTimer();
  settled_ = true;
  feed_.Stop();
  if (stream_ == nullptr) return;
  pa_stream_set_state_callback(stream_, nullptr, nullptr);
  pa_stream_set_write_callback(stream_, nullptr, nullptr);
  pa_stream_disconnect(stream_);
  pa_stream_unref(stream_);
  stream_ = nullptr;
}

void PulseSpeaker::OnStreamState(pa_stream* stream, void* self) {
  auto* speaker = static_cast<PulseSpeaker*>(self);
  switch (pa_stream_get_state(stream)) {
    case PA_STREAM_READY:
      return speaker->StreamReady();
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED:
      return speaker->StreamLost();
    default:
      return;
  }
}

void PulseSpeaker::StreamReady() {
  // What the tone's first write fills: the stream's buffer while playing.
  buffer_bytes_ = BufferAsked(false).tlength;
  rest_frames_ = static_cast<long long>(rate_) * rest_after_.count() / 1000;
  feed_.Start(rate_);
  playing_ = true;
  if (!sounded_) {
    sounded_ = true;
    Trace("sound");
  } else if (lost_) {
    lost_ = false;
    Trace("sound back");
  }
  // A tone asked while the stream was being made sounds now.
  if (feed_.Wanted()) WakeUp();
}

void PulseSpeaker::StreamLost() {
  FreeStream();
  if (sounded_ && !lost_) {
    lost_ = true;
    Trace("sound lost");
  }
  // With the server still there, its output may come back; a lost server
  // is the connection's to find again.
  if (server_.CurrentState() == PulseServer::State::kReady) server_.RetrySoon();
}

void PulseSpeaker::Disconnected() {
  if (closing_) {
    FreeStream();
  } else if (stream_ != nullptr) {
    StreamLost();
  }
  context_ = nullptr;
}

void PulseSpeaker::Retry() { MakeStream(); }

void PulseSpeaker::OnWriteAsked(pa_stream*, size_t bytes, void* self) {
  auto* speaker = static_cast<PulseSpeaker*>(self);
  if (!speaker->playing_) return;
  if (speaker->corked_) return speaker->WriteWhileResting(bytes);
  speaker->Write(bytes, false);
  if (speaker->rest_frames_ > 0 && !speaker->feed_.Wanted() &&
      speaker->feed_.QuietFrames() >= speaker->rest_frames_) {
    speaker->Rest();
  }
}

void PulseSpeaker::Write(size_t bytes, bool zeros, bool at_read) {
  while (bytes >= sizeof(float)) {
    void* data = nullptr;
    size_t got = bytes;
    if (pa_stream_begin_write(stream_, &data, &got) < 0 || data == nullptr) return;
    got -= got % sizeof(float);
    if (got == 0) {
      pa_stream_cancel_write(stream_);
      return;
    }
    auto* samples = static_cast<float*>(data);
    if (zeros) {
      std::fill(samples, samples + got / sizeof(float), 0.0f);
    } else {
      feed_.Render(samples, got / sizeof(float));
    }
    const pa_seek_mode_t seek = at_read ? PA_SEEK_RELATIVE_ON_READ : PA_SEEK_RELATIVE;
    if (pa_stream_write(stream_, data, got, nullptr, 0, seek) < 0) return;
    at_read = false;
    bytes -= got;
  }
}

pa_buffer_attr PulseSpeaker::BufferAsked(bool resting) const {
  const auto request = static_cast<uint32_t>(kRequestFrames * sizeof(float));
  const auto resting_bytes =
      static_cast<uint32_t>(rate_ * sizeof(float) * kRestingLatency.count() / 1000);
  pa_buffer_attr asked{};
  asked.maxlength = UINT32_MAX;
  asked.tlength = resting ? resting_bytes : request * kBufferedRequests;
  asked.prebuf = request;  // the tone's first write starts it at once
  asked.minreq = request;
  asked.fragsize = UINT32_MAX;
  return asked;
}

void PulseSpeaker::Rest() {
  corked_ = true;
  resting_zeros_ = 0;
  Forget(pa_stream_cork(stream_, 1, nullptr, nullptr));
  Forget(pa_stream_flush(stream_, nullptr, nullptr));
  Trace("sound rest");
  // Without a new latency nothing large is on its way: the next tone goes
  // in at once.
  settled_ = !rest_at_resting_latency_;
  if (settled_) return;
  // A corked stream still holds its output to the latency it asked for
  // (PulseAudio's outputs follow their corked streams too, waking a
  // thousand times a second): resting, it asks for one that lets the
  // output sleep. The server then asks once for that much sound.
  resting_length_known_ = false;
  const pa_buffer_attr resting = BufferAsked(true);
  Forget(pa_stream_set_buffer_attr(stream_, &resting, &PulseSpeaker::OnRestingLength, this));
}

void PulseSpeaker::WriteWhileResting(size_t bytes) {
  // Every request is answered, corked or not: bytes owed from the rest
  // would be asked of the tone that wakes the stream, putting its sound
  // far behind. Plain zeros leave the speaker as it is for that tone.
  Write(bytes, true);
  resting_zeros_ += static_cast<long long>(bytes);
  CheckSettled();
}

void PulseSpeaker::OnRestingLength(pa_stream*, int, void* self) {
  auto* speaker = static_cast<PulseSpeaker*>(self);
  speaker->resting_length_known_ = true;
  speaker->CheckSettled();
}

void PulseSpeaker::CheckSettled() {
  // Settled once the server holds all it will ask for at rest: the length
  // of the resting stream, in zeros written since it was flushed.
  if (settled_ || !resting_length_known_ || stream_ == nullptr) return;
  const pa_buffer_attr* held = pa_stream_get_buffer_attr(stream_);
  if (held == nullptr || resting_zeros_ < static_cast<long long>(held->tlength)) return;
  settled_ = true;
  if (wake_waiting_) WakeNow();
}

void PulseSpeaker::Woken() {
  if (!playing_ || !feed_.Wanted()) return;
  if (corked_ && !settled_) {
    // The server's requests for the rest may still be on their way: the
    // tone waits for them, a few milliseconds at most.
    if (!wake_waiting_) {
      wake_waiting_ = true;
      wake_timer_ = pa_context_rttime_new(context_, pa_rtclock_now() + kSettleAtMost.count(),
                                          &PulseSpeaker::OnWakeTimer, this);
    }
    return;
  }
  // Playing already: the next buffer the server asks for has the tone.
  // Only silence waits in the stream once it has been silent for longer
  // than the stream holds.
  const long long held_frames = static_cast<long long>(buffer_bytes_ / sizeof(float));
  if (!corked_ && feed_.QuietFrames() < 2 * held_frames) return;
  WakeUp();
}

void PulseSpeaker::OnWakeTimer(pa_mainloop_api*, pa_time_event*, const struct timeval*,
                               void* self) {
  static_cast<PulseSpeaker*>(self)->WakeNow();
}

void PulseSpeaker::StopWakeTimer() {
  if (wake_timer_ == nullptr) return;
  server_.Api()->time_free(wake_timer_);
  wake_timer_ = nullptr;
}

void PulseSpeaker::WakeNow() {
  StopWakeTimer();
  if (!wake_waiting_) return;
  wake_waiting_ = false;
  WakeUp();
}

void PulseSpeaker::WakeUp() {
  if (!feed_.Wanted()) return;  // the tone ended while it waited
  if (corked_ && rest_at_resting_latency_) {
    const pa_buffer_attr playing = BufferAsked(false);
    Forget(pa_stream_set_buffer_attr(stream_, &playing, nullptr, nullptr));
  }
  // What waits in the stream is silence: the tone goes in its place and
  // plays first, written without waiting for the server to ask (the flush
  // makes it ask for as much), where the server reads next when the write
  // reaches it. The server's output then rewinds to play it, and the first
  // 0.5 to 2 ms of what it rewinds to never reach the output: the tone
  // would start with a step, heard as a tick. A lead of zeros is what is
  // lost instead, and the tone starts on its attack.
  Forget(pa_stream_flush(stream_, nullptr, nullptr));
  const size_t lead_frames = static_cast<size_t>(rate_) * kWakeLead.count() / 1000000;
  Write(lead_frames * sizeof(float), /*zeros=*/true, /*at_read=*/true);
  Write(buffer_bytes_, false);
  if (corked_) {
    corked_ = false;
    Forget(pa_stream_cork(stream_, 0, nullptr, nullptr));
    Trace("sound wake");
  }
}

}  // namespace host::sdl
