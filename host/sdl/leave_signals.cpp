#include "host/sdl/leave_signals.h"

#include <semaphore.h>
#include <unistd.h>

#include <csignal>
#include <thread>

namespace host::sdl {

namespace {
volatile std::sig_atomic_t leave_signalled = 0;
sem_t leave_posted;
bool terminal_out = false;

extern "C" void OnLeaveSignal(int) {
  leave_signalled = 1;
  sem_post(&leave_posted);  // async-signal-safe
}

// Waits for a leaving signal, gives the game kGrace to end cleanly, then
// ends the process itself.
void Watch() {
  sigset_t all;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, nullptr);  // the signals go to other threads
  while (sem_wait(&leave_posted) != 0) {
  }
  std::this_thread::sleep_for(kGrace);
  if (terminal_out) {
    static const char kReset[] = "\x1b[0m";
    [[maybe_unused]] ssize_t written = write(STDOUT_FILENO, kReset, sizeof kReset - 1);
  }
  _exit(1);
}
}  // namespace

void InstallLeaveSignals() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  terminal_out = isatty(STDOUT_FILENO) != 0;
  sem_init(&leave_posted, 0, 0);
  std::thread(Watch).detach();
  struct sigaction action {};
  action.sa_handler = OnLeaveSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a waiting call returns to the game
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
}

bool LeaveSignalled() { return leave_signalled != 0; }

}  // namespace host::sdl
