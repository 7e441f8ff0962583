// Starts a program and notes when: appends the steady clock's time (the
// clock the host's trace uses) to STAMPS, then execs PROGRAM in this same
// process, so that start-up is measured from the exec itself.
//   cuerpo_bench_exec STAMPS PROGRAM [ARGS...]
#include <unistd.h>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: cuerpo_bench_exec STAMPS PROGRAM [ARGS...]\n", stderr);
    return 2;
  }
  std::FILE* stamps = std::fopen(argv[1], "a");
  if (stamps == nullptr) {
    std::perror(argv[1]);
    return 2;
  }
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  std::fprintf(
      stamps, "%lld\n",
      static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
  std::fclose(stamps);
  execv(argv[2], argv + 2);
  std::perror(argv[2]);
  return 127;
}
