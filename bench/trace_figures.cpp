// The figures that come from a host trace (CUERPO_TRACE):
//
//   cuerpo_bench_trace latency TRACE      answer latency, clicks and keys
//   cuerpo_bench_trace latency-switch TRACE  answer latency, the switch
//                                         (Space) while scanning
//   cuerpo_bench_trace tones TRACE [HOW]  SpeakerOn to the sounding buffer,
//                                         HOW naming the sound output
//   cuerpo_bench_trace startup STAMP TRACE...  exec to "muneco0.pcx" shown;
//                                         STAMP holds one exec time a line,
//                                         in the order of the traces
//   cuerpo_bench_trace first-tones TRACE ONSETS HOW [floor]
//                                         a tone after a rest to its first
//                                         sound heard (ONSETS: lines "onset
//                                         NS" of cuerpo_bench_onsets), by
//                                         rest and by what asked for it;
//                                         floor: one line for them all, an
//                                         always-open stream's
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench/figure.h"
#include "bench/trace_pairs.h"

namespace {

using bench::Ms;

std::vector<bench::TraceLine> Load(const char* path) {
  std::ifstream in(path);
  if (!in) std::fprintf(stderr, "cuerpo_bench_trace: cannot read %s\n", path);
  return bench::ReadTrace(in);
}

void LatencyFigure(const char* kind, const std::vector<double>& ns) {
  const double median = bench::Median(ns), p99 = bench::Percentile(ns, 99);
  std::string measured = std::to_string(ns.size()) + " answers, median " + bench::Ms(median) +
                         ", 99th percentile " + bench::Ms(p99) + ", worst " +
                         bench::Ms(bench::Largest(ns));
  bench::PrintFigure(std::string("answer latency, ") + kind, measured,
                     "at least 200, median under 1 ms, 99th percentile under 2 ms",
                     ns.size() >= 200 && median < 1e6 && p99 < 2e6);
}

int Latency(const char* path) {
  std::vector<double> clicks, keys, until_lookup, drawing, presenting;
  for (const auto& a : bench::AnswerLatencies(Load(path), "muneco0.pcx")) {
    (a.by_click ? clicks : keys).push_back(static_cast<double>(a.frame_ns - a.input_ns));
    until_lookup.push_back(static_cast<double>(a.lookup_ns - a.input_ns));
    drawing.push_back(static_cast<double>(a.presenting_ns - a.lookup_ns));
    presenting.push_back(static_cast<double>(a.frame_ns - a.presenting_ns));
  }
  LatencyFigure("clicks", clicks);
  LatencyFigure("digit keys", keys);
  bench::PrintInfo("answer latency, where it goes (medians)",
                   Ms(bench::Median(until_lookup)) +
                       " until the game looks up the answer's picture, " +
                       Ms(bench::Median(drawing)) + " drawing (decoding its pictures), " +
                       Ms(bench::Median(presenting)) + " presenting the frame");
  return 0;
}

// The switch takes the lit band as its digit would: the same goal as a
// digit key's, over fewer answers (each waits for its band to light).
int SwitchLatency(const char* path) {
  std::vector<double> ns;
  for (const auto& a : bench::AnswerLatencies(Load(path), "muneco0.pcx")) {
    ns.push_back(static_cast<double>(a.frame_ns - a.input_ns));
  }
  const double median = bench::Median(ns), p99 = bench::Percentile(ns, 99);
  bench::PrintFigure("answer latency, switch presses (Space while its band is lit)",
                     std::to_string(ns.size()) + " answers, median " + bench::Ms(median) +
                         ", 99th percentile " + bench::Ms(p99) + ", worst " +
                         bench::Ms(bench::Largest(ns)),
                     "at least 40, median under 1 ms, 99th percentile under 2 ms (a digit's)",
                     ns.size() >= 40 && median < 1e6 && p99 < 2e6);
  return 0;
}

int Tones(const char* path, const std::string& through) {
  std::vector<double> ns;
  for (const auto& t : bench::ToneDelays(Load(path))) {
    ns.push_back(static_cast<double>(t.sounding_ns - t.asked_ns));
  }
  const double worst = bench::Largest(ns);
  bench::PrintFigure("tone timing, SpeakerOn to its first samples leaving the audio callback" +
                         (through.empty() ? "" : " (" + through + ")"),
                     std::to_string(ns.size()) + " tones, median " + bench::Ms(bench::Median(ns)) +
                         ", worst " + bench::Ms(worst),
                     "every tone under 12 ms", !ns.empty() && worst < 12e6);
  return 0;
}

std::vector<long long> LoadOnsets(const char* path) {
  std::ifstream in(path);
  if (!in) std::fprintf(stderr, "cuerpo_bench_trace: cannot read %s\n", path);
  std::vector<long long> onsets;
  std::string word;
  long long ns = 0;
  while (in >> word) {
    if (word == "onset" && in >> ns) onsets.push_back(ns);
  }
  return onsets;
}

// "N tones, median M, worst W" (or the one tone's delay), and how many
// were not heard at all.
std::string Delays(const std::vector<double>& ns, int unheard) {
  std::string text;
  if (ns.size() == 1) {
    text = Ms(ns[0]);
  } else if (!ns.empty()) {
    text = std::to_string(ns.size()) + " tones, median " + Ms(bench::Median(ns)) + ", worst " +
           Ms(bench::Largest(ns));
  }
  if (unheard > 0) {
    text += (text.empty() ? "" : ", ") + std::to_string(unheard) + " not heard";
  }
  return text.empty() ? "no tone after a rest" : text;
}

constexpr double kFirstToneGoalNs = 12e6;
// Tones after a shorter silence are the notes of one sound, not first tones.
constexpr double kRestSeconds = 0.5;

int FirstTones(const char* trace, const char* onsets, const std::string& how, bool floor) {
  // By what asked for them and by their rest in whole seconds.
  std::map<std::pair<std::string, long>, std::pair<std::vector<double>, int>> groups;
  std::vector<double> all;
  int all_unheard = 0;
  for (const auto& tone : bench::FirstTones(Load(trace), LoadOnsets(onsets), kRestSeconds)) {
    auto& [ns, unheard] = groups[{tone.way, std::lround(tone.rest_seconds)}];
    if (tone.heard_ns) {
      ns.push_back(static_cast<double>(*tone.heard_ns - tone.asked_ns));
      all.push_back(ns.back());
    } else {
      ++unheard;
      ++all_unheard;
    }
  }
  if (floor) {
    bench::PrintInfo(
        "first tone through an always-open stream, the server's own floor (" + how + ")",
        Delays(all, all_unheard));
    return 0;
  }
  if (groups.empty()) {
    bench::PrintFigure("first tone after a rest (" + how + ")", "no tone after a rest",
                       "every tone under 12 ms", false);
  }
  for (const auto& [key, delays] : groups) {
    const auto& [ns, unheard] = delays;
    bench::PrintFigure("first tone after a rest of " + std::to_string(key.second) +
                           " s, asked by " + key.first + " (" + how + ")",
                       Delays(ns, unheard), "every tone under 12 ms",
                       unheard == 0 && !ns.empty() && bench::Largest(ns) < kFirstToneGoalNs);
  }
  return 0;
}

int Startup(const char* stamps, int count, char** traces) {
  std::ifstream in(stamps);
  std::vector<double> ns;
  int missing = 0;
  for (int i = 0; i < count; ++i) {
    long long exec_ns = 0;
    if (!(in >> exec_ns)) break;
    auto frame = bench::FirstFrameOf(Load(traces[i]), "muneco0.pcx");
    if (!frame) {
      ++missing;
      continue;
    }
    ns.push_back(static_cast<double>(*frame - exec_ns));
  }
  const double median = bench::Median(ns);
  std::string measured = std::to_string(ns.size()) + " starts, median " + bench::Ms(median) +
                         ", worst " + bench::Ms(bench::Largest(ns));
  if (missing > 0) measured += ", " + std::to_string(missing) + " without the picture";
  bench::PrintFigure("start-up, exec to the first frame showing muneco0.pcx", measured,
                     "median under 150 ms", !ns.empty() && missing == 0 && median < 150e6);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string what = argc > 1 ? argv[1] : "";
  if (what == "latency" && argc == 3) return Latency(argv[2]);
  if (what == "latency-switch" && argc == 3) return SwitchLatency(argv[2]);
  if (what == "tones" && (argc == 3 || argc == 4)) return Tones(argv[2], argc == 4 ? argv[3] : "");
  if (what == "startup" && argc >= 4) return Startup(argv[2], argc - 3, argv + 3);
  if (what == "first-tones" && (argc == 5 || argc == 6)) {
    return FirstTones(argv[2], argv[3], argv[4], argc == 6 && std::string(argv[5]) == "floor");
  }
  std::fprintf(stderr,
               "usage: cuerpo_bench_trace latency TRACE | tones TRACE [HOW] | startup STAMPS "
               "TRACE... | first-tones TRACE ONSETS HOW [floor]\n");
  return 2;
}
