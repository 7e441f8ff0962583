// The soak: whole runs of the program, each with a different seed (the
// time of day it starts at, which seeds the game's random order, and the
// random child's own choices), every invariant of RunInvariants checked on
// every run. The default is short, for CI; CUERPO_SOAK_RUNS sets the number
// of runs and CUERPO_SOAK_SEED the first seed, to replay a failing run.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>

#include "random_child.h"
#include "robust_machine.h"
#include "run_invariants.h"

namespace {

constexpr uint64_t kDefaultRuns = 300;
// A run that lasts this long is stuck: the slowest child (a move every
// 1.5 s on average, most of them wrong) needs well under an hour.
constexpr int64_t kVirtualLimitUs = 4LL * 3600 * 1000000;

uint64_t FromEnvironment(const char* name, uint64_t otherwise) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::strtoull(value, nullptr, 10) : otherwise;
}

uint64_t Mix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

TEST(Soak, RandomChildrenNeverBreakTheGamesPromises) {
  const uint64_t runs = FromEnvironment("CUERPO_SOAK_RUNS", kDefaultRuns);
  const uint64_t first_seed = FromEnvironment("CUERPO_SOAK_SEED", 1);
  int64_t virtual_us = 0, longest_us = 0;
  uint64_t to_the_end = 0, by_esc = 0, failed = 0, keys = 0, polls = 0;
  const auto started = std::chrono::steady_clock::now();

  for (uint64_t seed = first_seed; seed < first_seed + runs; ++seed) {
    host::ScriptMachine::Options options;
    options.start_hundredths = static_cast<uint32_t>(Mix(seed) % 8640000u);
    options.time_limit_us = kVirtualLimitUs;
    RobustMachine m(options);
    RunInvariants invariants(m);
    RandomChild child(Mix(seed ^ 0x5eed));
    m.SetChild([&](host::ScriptMachine& sm) {
      invariants.OnPoll();
      child(sm);
    });
    const RunEnd end = RunWholeProgram();
    const std::vector<std::string> failures = invariants.Finish(end);

    virtual_us += m.Now();
    longest_us = std::max(longest_us, m.Now());
    keys += m.KeysRead().size();
    polls += static_cast<uint64_t>(m.Polls());
    (end.code == 0 ? to_the_end : by_esc) += end.how == RunEnd::How::kEnded ? 1 : 0;
    if (!failures.empty()) {
      ++failed;
      std::string all;
      for (const std::string& f : failures) all += "\n  " + f;
      ADD_FAILURE() << "run with CUERPO_SOAK_SEED=" << seed << " (child: " << child.Describe()
                    << ", start " << options.start_hundredths << "):" << all;
      if (failed >= 10) break;
    }
  }

  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::cout << "[ soak ] " << runs << " runs (seeds " << first_seed << ".." << first_seed + runs - 1
            << "): " << to_the_end << " to the end (exit 0), " << by_esc
            << " left by Esc in game 3 (exit 1), " << failed << " failing; " << virtual_us / 3.6e9
            << " virtual hours, longest run " << longest_us / 6e7 << " virtual minutes; " << keys
            << " characters read, " << polls << " polls; " << seconds << " s real\n";
  EXPECT_EQ(failed, 0u);
}

}  // namespace
