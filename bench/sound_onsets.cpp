// Listens to a sound server's source (a null output's monitor) and prints
// when each sound begins after a silence, "onset NANOSECONDS", and when it
// ends, "end NANOSECONDS", on the steady clock the host's trace uses, as the
// samples arrive here. The benchmark and the tests pair them with the
// trace's "speaker HZ" lines.
//
// The samples arrive in fragments of about a millisecond, so an onset is
// stamped at most that late. The stream does not keep the server's output
// from suspending itself (PA_STREAM_DONT_INHIBIT_AUTO_SUSPEND): a resting
// output is heard waking as a tone would wake it.
//   cuerpo_bench_onsets SOURCE [SILENCE_SECONDS]
//       prints "ready" once it listens, then the onsets and ends; an onset
//       follows SILENCE_SECONDS of silence (0.3 unless told: the notes of a
//       jingle make one onset; a line said as a jingle ends needs less)
#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>
#include <pulse/stream.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

// Louder than this is sound; quieter than kQuiet is silence. A tone of the
// speaker peaks near 0.3.
constexpr float kLoud = 0.01f;
constexpr float kQuiet = 0.001f;
// An onset follows at least this much silence, so that the notes of one
// jingle make one onset.
constexpr double kSilenceSeconds = 0.3;
// A sound has ended after this much silence; the flat half of the lowest
// tone (40 Hz) is shorter.
constexpr double kEndSeconds = 0.02;
constexpr double kFragmentSeconds = 0.001;

struct Listener {
  std::string source;
  pa_mainloop* loop = nullptr;
  pa_context* context = nullptr;
  pa_stream* stream = nullptr;
  int rate = 0;
  double silence_seconds = kSilenceSeconds;
  // Since the last loud sample. Listening begins in silence: an output
  // that sends nothing until a tone wakes it is silent until then.
  long long quiet_frames = std::numeric_limits<long long>::max() / 2;
  bool sounding = false;  // an onset was told, its end not yet
};

void Tell(const char* what, long long ns) {
  std::printf("%s %lld\n", what, ns);
  std::fflush(stdout);
}

long long SteadyNow() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void Fail(Listener& l, const char* what) {
  std::fprintf(stderr, "cuerpo_bench_onsets: %s: %s\n", what,
               pa_strerror(pa_context_errno(l.context)));
  pa_mainloop_quit(l.loop, 1);
}

void OnRead(pa_stream* stream, size_t, void* data) {
  auto& l = *static_cast<Listener*>(data);
  const long long arrived = SteadyNow();
  const void* bytes = nullptr;
  size_t length = 0;
  while (pa_stream_readable_size(stream) > 0 && pa_stream_peek(stream, &bytes, &length) == 0) {
    if (length == 0) break;
    const long long onset_after = static_cast<long long>(l.silence_seconds * l.rate);
    const long long end_after = static_cast<long long>(kEndSeconds * l.rate);
    const auto* samples = static_cast<const float*>(bytes);  // null: a hole, silence
    for (size_t i = 0; i < length / sizeof(float); ++i) {
      const float level = samples != nullptr ? std::fabs(samples[i]) : 0.0f;
      if (level >= kLoud) {
        if (l.quiet_frames >= onset_after) Tell("onset", arrived);
        l.quiet_frames = 0;
        l.sounding = true;
      } else if (level < kQuiet && ++l.quiet_frames >= end_after && l.sounding) {
        Tell("end", arrived);
        l.sounding = false;
      }
    }
    pa_stream_drop(stream);
  }
}

void OnStreamState(pa_stream* stream, void* data) {
  auto& l = *static_cast<Listener*>(data);
  switch (pa_stream_get_state(stream)) {
    case PA_STREAM_READY:
      std::puts("ready");
      std::fflush(stdout);
      return;
    case PA_STREAM_FAILED:
      return Fail(l, "the stream failed");
    default:
      return;
  }
}

void Listen(Listener& l) {
  const pa_sample_spec spec{PA_SAMPLE_FLOAT32NE, static_cast<uint32_t>(l.rate), 1};
  l.stream = pa_stream_new(l.context, "onsets", &spec, nullptr);
  pa_stream_set_state_callback(l.stream, &OnStreamState, &l);
  pa_stream_set_read_callback(l.stream, &OnRead, &l);
  pa_buffer_attr attr{};
  attr.maxlength = UINT32_MAX;
  attr.fragsize = static_cast<uint32_t>(kFragmentSeconds * l.rate) * sizeof(float);
  attr.tlength = attr.prebuf = attr.minreq = UINT32_MAX;
  const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY |
                                                    PA_STREAM_DONT_INHIBIT_AUTO_SUSPEND);
  if (pa_stream_connect_record(l.stream, l.source.c_str(), &attr, flags) < 0) {
    Fail(l, "cannot record");
  }
}

void OnServerInfo(pa_context*, const pa_server_info* info, void* data) {
  auto& l = *static_cast<Listener*>(data);
  l.rate = info != nullptr ? static_cast<int>(info->sample_spec.rate) : 48000;
  Listen(l);
}

void OnContextState(pa_context* context, void* data) {
  auto& l = *static_cast<Listener*>(data);
  switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
      pa_operation_unref(pa_context_get_server_info(context, &OnServerInfo, &l));
      return;
    case PA_CONTEXT_FAILED:
      return Fail(l, "no sound server");
    default:
      return;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fputs("usage: cuerpo_bench_onsets SOURCE [SILENCE_SECONDS]\n", stderr);
    return 2;
  }
  Listener l;
  l.source = argv[1];
  if (argc == 3) l.silence_seconds = std::atof(argv[2]);
  l.loop = pa_mainloop_new();
  l.context = pa_context_new(pa_mainloop_get_api(l.loop), "cuerpo bench onsets");
  pa_context_set_state_callback(l.context, &OnContextState, &l);
  if (pa_context_connect(l.context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
    Fail(l, "cannot connect");
  }
  int result = 0;
  pa_mainloop_run(l.loop, &result);
  return result;
}
