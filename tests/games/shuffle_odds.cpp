#include "shuffle_odds.h"

std::vector<std::vector<double>> SwapWithAnyOdds(int n) {
  std::vector<std::vector<double>> odds(n, std::vector<double>(n, 0.0));
  for (int e = 0; e < n; ++e) {
    // Follow one entry's position through the n swaps.
    std::vector<double> at(n, 0.0);
    at[e] = 1.0;
    for (int i = 0; i < n; ++i) {
      std::vector<double> next(n, 0.0);
      for (int p = 0; p < n; ++p) {
        if (p == i) {
          // The entry being swapped goes anywhere.
          for (int q = 0; q < n; ++q) next[q] += at[p] / n;
        } else {
          // Another entry moves to i only when it is the one chosen.
          next[p] += at[p] * (n - 1) / n;
          next[i] += at[p] / n;
        }
      }
      at = next;
    }
    odds[e] = at;
  }
  return odds;
}
