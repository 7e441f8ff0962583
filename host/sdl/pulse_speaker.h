// The speaker through a libpulse stream of our own, where a pulse server
// answers (PulseAudio, or PipeWire through pipewire-pulse). The stream runs
// on the connection's thread (host/sdl/pulse_server.h), fed by the speaker
// synthesiser whenever the server asks for sound.
//
// At rest it costs nothing: after kRestAfter of exact silence (the speaker
// off and its filters rung down) the stream is corked and flushed, so the
// server neither asks for sound nor plays any, and it asks for a latency of
// kRestingLatency where the server is PulseAudio itself (it keeps an
// output as quick as its corked streams ask, waking it a thousand times a
// second). The server then asks once for that much sound, which is given
// as zeros: a request left unanswered would be asked of the tone that wakes
// the stream. pipewire-pulse leaves a corked stream out of its graph
// whatever it asks, and asking again at the next tone would only hold that
// tone back (1.5 ms at the median), so there the latency stays as it is.
//
// The next tone wakes it at once: the connection's thread asks for the
// playing latency again, drops the zeros and writes a buffer of the tone in
// their place (behind kWakeLead of zeros, so that it starts on its attack)
// before uncorking, without waiting for the server to ask. A
// tone asked within the first milliseconds of a rest waits until the
// server's requests for the rest have been answered (kSettleAtMost at
// most). A tone asked while the stream still plays silence flushes that
// silence first, so it is not heard behind it.
//
// The game thread only sets the frequency and wakes the connection's
// thread; nothing it does waits for the server. A stream or a server lost
// mid-run (the server killed or restarted, the output gone) is made again
// about once a second, and the trace says "sound lost" and "sound back".
#pragma once

#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/stream.h>

#include <chrono>
#include <cstddef>
#include <cstdint>

#include "host/common/event_trace.h"
#include "host/sdl/pulse_server.h"
#include "host/sdl/speaker.h"
#include "host/sdl/speaker_feed.h"

namespace host::sdl {

class PulseSpeaker final : public Speaker, private PulseServer::User {
 public:
  // While playing, the server asks for this many frames at a time (2.7 ms
  // at 48 kHz; pipewire-pulse asks for 5.3 ms at least) and the stream holds
  // two requests, so a new frequency is heard within about 11 ms.
  static constexpr int kRequestFrames = 128;
  static constexpr int kBufferedRequests = 2;
  static constexpr std::chrono::milliseconds kRestAfter{1000};
  // What the stream asks for at rest: its output wakes about ten times a
  // second for it. An output that cannot rewind what it rendered ahead (a
  // null output with nothing else asking) holds the next tone back by at
  // most about half of it; a sound card rewinds.
  static constexpr std::chrono::milliseconds kRestingLatency{200};
  // Zeros written ahead of a tone that wakes the stream: the start of what
  // is written then is lost on the way out (pulse_speaker.cpp, WakeUp).
  static constexpr std::chrono::microseconds kWakeLead{5000};
  // A tone waits at most this long for the server's requests at rest.
  static constexpr std::chrono::microseconds kSettleAtMost{10000};

  // `rest_after` 0 never rests (the benchmark's always-open stream).
  explicit PulseSpeaker(std::chrono::milliseconds rest_after = kRestAfter)
      : rest_after_(rest_after) {}
  ~PulseSpeaker() override { Close(); }
  PulseSpeaker(const PulseSpeaker&) = delete;
  PulseSpeaker& operator=(const PulseSpeaker&) = delete;

  // "sound" once the stream first plays.
  void SetTrace(EventTrace* trace) override;
  // Starts connecting; whether a server answers is known later.
  void OpenOnce() override;
  void Sound(uint16_t hz) override;
  void PlayClip(std::string_view id, std::shared_ptr<const VoiceClip> clip) override;
  void Tend() override {}
  void Close() override;

  // No server answered the first connection: nothing will sound here.
  bool Missing() const { return server_.CurrentState() == PulseServer::State::kMissing; }

 private:
  void Connected(pa_context* context) override;
  void Disconnected() override;
  void Woken() override;
  void Retry() override;

  static void OnServerInfo(pa_context* context, const pa_server_info* info, void* self);
  static void OnStreamState(pa_stream* stream, void* self);
  static void OnWriteAsked(pa_stream* stream, size_t bytes, void* self);
  void MakeStream();
  void FreeStream();
  void StreamReady();
  void StreamLost();
  // Writes `bytes` of the speaker's sound into the stream, or of zeros;
  // `at_read` puts the first of them where the server reads next.
  void Write(size_t bytes, bool zeros, bool at_read = false);
  void WriteWhileResting(size_t bytes);
  static void OnRestingLength(pa_stream* stream, int success, void* self);
  void CheckSettled();
  static void OnWakeTimer(pa_mainloop_api* api, pa_time_event* event, const struct timeval* at,
                          void* self);
  void WakeNow();
  void StopWakeTimer();
  // What the stream asks of the server, playing or resting.
  pa_buffer_attr BufferAsked(bool resting) const;
  void Rest();
  void WakeUp();
  void Trace(const char* line);

  const std::chrono::milliseconds rest_after_;
  EventTrace* trace_ = nullptr;
  PulseServer server_;
  bool opened_ = false;
  bool closing_ = false;  // the stream goes because the speaker closes
  // The connection's thread, under the loop's lock:
  SpeakerFeed feed_;
  pa_context* context_ = nullptr;
  pa_stream* stream_ = nullptr;
  int rate_ = 0;
  // Whether resting asks for kRestingLatency: not on pipewire-pulse.
  bool rest_at_resting_latency_ = true;
  bool playing_ = false;  // the stream is ready and fed
  bool corked_ = false;
  // Resting: whether the server has asked for all it will ask for at rest.
  bool settled_ = true;
  bool resting_length_known_ = false;
  long long resting_zeros_ = 0;  // bytes written since the rest began
  bool wake_waiting_ = false;    // a tone waits for that
  pa_time_event* wake_timer_ = nullptr;
  bool sounded_ = false;  // a stream played once: a new one is "sound back"
  bool lost_ = false;     // "sound lost" said, "sound back" not yet
  size_t buffer_bytes_ = 0;
  long long rest_frames_ = 0;
};

}  // namespace host::sdl
