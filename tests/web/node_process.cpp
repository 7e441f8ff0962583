// The test programs under node: getpid() is the node process's own id (the
// toolchain's C library answers 42 for every process), so that tests that
// make a folder per process do not share it when ctest runs them in
// parallel. Linked with --wrap=getpid.
#include <emscripten/emscripten.h>

extern "C" int __wrap_getpid() {
  return EM_ASM_INT({ return process.pid; });
}
