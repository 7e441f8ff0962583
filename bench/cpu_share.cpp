// The share of one core that a running process uses over a span of time:
// the time on a processor of all its threads (from /proc/PID/task/*/
// schedstat, in nanoseconds) divided by the time that passed.
//   cuerpo_bench_cpu PID SECONDS    prints the percentage
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>

namespace {

// Time on a processor so far, by thread.
std::map<std::string, long long> Runtimes(const std::string& pid) {
  std::map<std::string, long long> runtimes;
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + pid + "/task", error)) {
    std::ifstream in(task.path() / "schedstat");
    long long ns = 0;
    if (in >> ns) runtimes[task.path().filename()] = ns;
  }
  return runtimes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: cuerpo_bench_cpu PID SECONDS\n", stderr);
    return 2;
  }
  const std::string pid = argv[1];
  const double seconds = std::atof(argv[2]);
  const auto t0 = std::chrono::steady_clock::now();
  auto before = Runtimes(pid);
  if (before.empty()) {
    std::fprintf(stderr, "cuerpo_bench_cpu: no process %s\n", pid.c_str());
    return 1;
  }
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  auto after = Runtimes(pid);
  const auto t1 = std::chrono::steady_clock::now();
  if (after.empty()) {
    std::fprintf(stderr, "cuerpo_bench_cpu: process %s ended\n", pid.c_str());
    return 1;
  }
  // Threads that started during the span count from 0; those that ended
  // are lost (the game's threads live as long as it does).
  long long used = 0;
  for (const auto& [tid, ns] : after) used += ns - (before.count(tid) ? before[tid] : 0);
  const double passed = std::chrono::duration<double, std::nano>(t1 - t0).count();
  std::printf("%.2f\n", 100.0 * static_cast<double>(used) / passed);
  return 0;
}
