/*
 * Holds one process-wide machine pointer, not owned here; asking for it while null aborts the
 * process.
 */
#include "host/machine.h"

#include <cstdio>
#include <cstdlib>

namespace host {

namespace {
Machine* current = nullptr;
}

Machine& machine() {
  if (current == nullptr) {
    std::fputs("cuerpo: no machine set\n", stderr);
    std::abort();
  }
  return *current;
}

void SetMachine(Machine* m) { current = m; }

}  // namespace host
