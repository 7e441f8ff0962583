// The odds of the shuffle that both random games use: for i = 1..n in turn,
// swap entry i with an entry chosen uniformly from all n (itself included).
// Unlike a fair shuffle, it does not make every order equally likely, and
// these odds tell it apart from one.
#pragma once

#include <vector>

// odds[e][p]: the probability that the entry that starts at position e
// (0-based) ends at position p.
std::vector<std::vector<double>> SwapWithAnyOdds(int n);
