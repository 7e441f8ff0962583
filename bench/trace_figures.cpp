// The figures that come from a host trace (CUERPO_TRACE):
//
//   cuerpo_bench_trace latency TRACE      answer latency, clicks and keys
//   cuerpo_bench_trace tones TRACE [HOW]  SpeakerOn to the sounding buffer,
//                                         HOW naming the sound output
//   cuerpo_bench_trace startup STAMP TRACE...  exec to "muneco0.pcx" shown;
//                                         STAMP holds one exec time a line,
//                                         in the order of the traces
#include <cstdio>
#include <fstream>
#include <string>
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
  if (what == "tones" && (argc == 3 || argc == 4)) return Tones(argv[2], argc == 4 ? argv[3] : "");
  if (what == "startup" && argc >= 4) return Startup(argv[2], argc - 3, argv + 3);
  std::fprintf(stderr,
               "usage: cuerpo_bench_trace latency TRACE | tones TRACE [HOW] | startup STAMPS "
               "TRACE...\n");
  return 2;
}
