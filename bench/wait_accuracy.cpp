// How long WaitHundredths(n) really lasts on the real SDL host, with the
// window open and its events taken as in the game, against n.
//
//   cuerpo_bench_waits            n = 0..40, then 50..500 in steps of 25
//   cuerpo_bench_waits --all      every n in 0..500 (about 21 minutes)
//
// Each wait is timed on the steady clock from the call to the return, and
// starts at a random point of the clock's hundredth (as a wait does after
// drawing a picture), not only just after the end of the wait before. By its
// rule a wait of n ends at the first reading n hundredths after the start
// reading, so it lasts between n-1 and n hundredths plus the time the host
// takes to see the change; the goal is that it never strays more than 1
// hundredth from n.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/figure.h"
#include "display/drawing.h"
#include "host/machine.h"
#include "host/sdl/sdl_machine.h"
#include "input/mouse.h"
#include "sound/clock_wait.h"

int main(int argc, char** argv) {
  const bool all = argc > 1 && std::strcmp(argv[1], "--all") == 0;
  std::vector<int> lengths;
  for (int n = 0; n <= 40; ++n) lengths.push_back(n);
  for (int n = 50; n <= 500; n += 25) lengths.push_back(n);
  if (all) {
    lengths.clear();
    for (int n = 0; n <= 500; ++n) lengths.push_back(n);
  }

  host::sdl::SdlMachine machine;
  host::SetMachine(&machine);
  if (!MousePresent()) {
    std::fputs("cuerpo_bench_waits: no display with a pointer\n", stderr);
    machine.EndProgram(1);
  }
  StartGraphics();
  // Half a second for the window to settle (the desktop making it full
  // screen, its first frames), as the game's opening pause gives it: a wait
  // of 0 that met those frames would measure the drawing, not the wait.
  WaitHundredths(50);

  double worst_off = 0, worst_early = 0, worst_late = 0;
  int worst_n = 0, outside = 0;
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> phase_us(0, 9999);
  for (int n : lengths) {
    std::this_thread::sleep_for(std::chrono::microseconds(phase_us(random)));
    const auto start = std::chrono::steady_clock::now();
    WaitHundredths(static_cast<uint16_t>(n));
    const auto end = std::chrono::steady_clock::now();
    const double hundredths = std::chrono::duration<double>(end - start).count() * 100;
    const double off = hundredths - n;
    worst_early = std::min(worst_early, off);
    worst_late = std::max(worst_late, off);
    if (std::fabs(off) > worst_off) {
      worst_off = std::fabs(off);
      worst_n = n;
    }
    if (std::fabs(off) > 1) ++outside;
  }
  char measured[200];
  std::snprintf(measured, sizeof measured,
                "%zu waits, n %s; from %+.2f to %+.2f hundredths of n, worst %.2f at n=%d, %d "
                "outside",
                lengths.size(), all ? "0..500" : "0..40 and 50..500 by 25", worst_early, worst_late,
                worst_off, worst_n, outside);
  bench::PrintFigure("wait accuracy, WaitHundredths(n) on the SDL host", measured,
                     "every wait within 1 hundredth of n (DOS: 5.5)", outside == 0);
  machine.RestoreTextMode();
  machine.EndProgram(0);
}
