#!/usr/bin/env bash
# The forbidden names (host/forbidden.h): a game file that calls the file
# system does not compile, for each kind of call; one that only uses the
# standard library as the game does compiles.
#
#   forbidden_test.sh CXX SOURCE_ROOT
set -uo pipefail

cxx=${1:?usage: forbidden_test.sh CXX SOURCE_ROOT}
root=${2:?usage: forbidden_test.sh CXX SOURCE_ROOT}
failures=0

compiles() {  # snippet (\n between lines): 0 when it compiles as a game file
  printf '%b\n' "$1" |
    "$cxx" -std=c++20 -fsyntax-only -include "$root/host/forbidden.h" -I "$root" -x c++ - 2>&1
}

# What the game's own files include and do, and names that only look alike.
clean='#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>
#include "host/machine.h"
int Game() {
  std::vector<int> v{3, 1, 2};
  std::sort(v.begin(), v.end());
  const bool open = v[0] > 0;
  bool access = open;
  std::string text = std::to_string(v[1]);
  return access && text.size() == 1 ? 0 : 1;
}'
if ! out=$(compiles "$clean"); then
  echo "FAIL the game's own kind of file did not compile:"
  echo "$out"
  failures=$((failures + 1))
fi

# case | a body that reaches the file system | what the compiler must name
cases=(
  "fopen|void F() { fopen(\"muneco0.pcx\", \"rb\"); }|fopen"
  "std::fopen|void F() { std::fopen(\"muneco0.pcx\", \"rb\"); }|fopen"
  "fread|void F(FILE* f) { char c; fread(&c, 1, 1, f); }|fread"
  "open(2)|void F() { open(\"muneco0.pcx\", O_RDONLY); }|the_game_reaches_files_only_through_the_machine"
  "access(2)|void F() { access(\"muneco0.pcx\", 0); }|the_game_reaches_files_only_through_the_machine"
  "stat(2)|void F() { struct stat s; stat(\"muneco0.pcx\", &s); }|the_game_reaches_files_only_through_the_machine"
  "opendir|void F() { opendir(\".\"); }|opendir"
  "std::ifstream|void F() { std::ifstream in(\"muneco0.pcx\"); }|ifstream"
  "std::filesystem|bool F() { return std::filesystem::exists(\"muneco0.pcx\"); }|filesystem"
  "cstdio included again|#include <cstdio>\nvoid F() { std::FILE* f = std::fopen(\"x\", \"r\"); (void)f; }|fopen"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name body want <<<"$entry"
  if out=$(compiles "$body"); then
    echo "FAIL $name: compiled as a game file"
    failures=$((failures + 1))
  elif [[ "$out" != *"$want"* ]]; then
    echo "FAIL $name: refused without naming $want:"
    echo "$out" | head -5
    failures=$((failures + 1))
  fi
done

if ((failures > 0)); then
  echo "$failures case(s) failed"
  exit 1
fi
echo "all ${#cases[@]} calls refused, the game's own kind of file compiled"
