// The benchmark's output: one line per figure, with its goal and whether
// this run met it, so that scripts/bench.sh prints a table that needs no
// reading of code.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bench {

// "NAME: MEASURED | goal: GOAL | met" (or "NOT MET").
void PrintFigure(std::string_view name, std::string_view measured, std::string_view goal, bool met);
// A line that informs without a goal of its own: "NAME: TEXT | info".
void PrintInfo(std::string_view name, std::string_view text);

// Milliseconds with two decimals, from nanoseconds.
std::string Ms(double ns);

// Nearest-rank percentile (0 < p <= 100) of values; 0 for none. Sorts a copy.
double Percentile(std::vector<double> values, double p);
inline double Median(std::vector<double> values) { return Percentile(std::move(values), 50); }
double Largest(const std::vector<double>& values);

}  // namespace bench
