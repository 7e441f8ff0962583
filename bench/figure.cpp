/*
 * Prints benchmark results to standard output, one line each, and computes the statistics that go
 * into them. Nothing is kept between calls.
 */
#include "bench/figure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace bench {

void PrintFigure(std::string_view name, std::string_view measured, std::string_view goal,
                 bool met) {
  // A string_view need not end in a null, so each length is passed as the precision, which printf
  // takes as an int.
  std::printf("%.*s: %.*s | goal: %.*s | %s\n", static_cast<int>(name.size()), name.data(),
              static_cast<int>(measured.size()), measured.data(), static_cast<int>(goal.size()),
              goal.data(), met ? "met" : "NOT MET");
  // Sends the line out at once even when output goes to a pipe.
  std::fflush(stdout);
}

void PrintInfo(std::string_view name, std::string_view text) {
  std::printf("%.*s: %.*s | info\n", static_cast<int>(name.size()), name.data(),
              static_cast<int>(text.size()), text.data());
  std::fflush(stdout);
}

std::string Ms(double ns) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f ms", ns / 1e6);
  return text;
}

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // Nearest rank: the smallest value with at least p% of the values at or
  // below it.
  auto rank = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(values.size())));
  // Keeps the rank valid for the index below. For 4 values and p = 50 it is 2, so an even count
  // yields the lower middle value, not an average.
  rank = std::clamp<size_t>(rank, 1, values.size());
  return values[rank - 1];
}

double Largest(const std::vector<double>& values) {
  return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

}  // namespace bench
