// The share of one core that running processes use over a span of time:
// the time on a processor of all their threads (from /proc/PID/task/*/
// schedstat, in nanoseconds) divided by the time that passed.
//   cuerpo_bench_cpu SECONDS PIDS...   one percentage per PIDS, a process
//                                      id or several joined by commas
//                                      (their sum: a sound server's
//                                      processes, say), on one line
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Runtimes = std::map<std::string, long long>;  // by thread

// Time on a processor so far of every thread of the processes in `pids`
// (comma-separated), keyed "pid/tid"; false when one of them is not there.
bool Read(const std::string& pids, Runtimes& runtimes) {
  std::stringstream list(pids);
  std::string pid;
  while (std::getline(list, pid, ',')) {
    std::error_code error;
    bool any = false;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + pid + "/task", error)) {
      std::ifstream in(task.path() / "schedstat");
      long long ns = 0;
      if (in >> ns) runtimes[pid + "/" + task.path().filename().string()] = ns;
      any = true;
    }
    if (!any) {
      std::fprintf(stderr, "cuerpo_bench_cpu: no process %s\n", pid.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: cuerpo_bench_cpu SECONDS PIDS...\n", stderr);
    return 2;
  }
  const double seconds = std::atof(argv[1]);
  const std::vector<std::string> groups(argv + 2, argv + argc);
  std::vector<Runtimes> before(groups.size()), after(groups.size());
  const auto t0 = std::chrono::steady_clock::now();
  for (size_t g = 0; g < groups.size(); ++g) {
    if (!Read(groups[g], before[g])) return 1;
  }
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  for (size_t g = 0; g < groups.size(); ++g) {
    if (!Read(groups[g], after[g])) return 1;
  }
  const auto t1 = std::chrono::steady_clock::now();
  const double passed = std::chrono::duration<double, std::nano>(t1 - t0).count();
  for (size_t g = 0; g < groups.size(); ++g) {
    // Threads that started during the span count from 0; those that ended
    // are lost (the game's and the servers' threads live as long as they do).
    long long used = 0;
    for (const auto& [thread, ns] : after[g]) {
      const auto was = before[g].find(thread);
      used += ns - (was != before[g].end() ? was->second : 0);
    }
    std::printf("%s%.2f", g == 0 ? "" : " ", 100.0 * static_cast<double>(used) / passed);
  }
  std::printf("\n");
  return 0;
}
